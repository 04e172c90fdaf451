/*
 * Shows web pages with Qt's web engine, behind two abstract page types and two C functions that
 * create them. A visible page is itself a widget and turns the engine's signals into its tab's
 * callbacks; a hidden one wraps a bare engine page and answers whoever drives it. Downloads do not
 * pass through the pages at first: the shared profile announces them, and one handler finds the
 * page's view and lets its tab choose the path or refuse.
 */
#include "browser/enginemodule.h"

#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <QFileInfo>
#include <QPageLayout>

#include <utility>

using namespace quorvan::browser;

namespace {

class Pagina final : public QWebEngineView, public PaginaWeb {
public:
    // The connections have the page itself as their context, so they end with the widget and no
    // callback runs after it is gone.
    Pagina(QWidget* parent, Eventos eventos)
        : QWebEngineView(parent)
        , m_eventos(std::move(eventos))
    {
        // The tab offers its own menu, which sends the selection to the case form.
        setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal gives the point in the widget's coordinates, while the tab expects it on the
        // screen.
        connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
            if (m_eventos.menu)
                m_eventos.menu(mapToGlobal(at));
        });
        connect(this, &QWebEngineView::loadStarted, this, [this] {
            if (m_eventos.comecou)
                m_eventos.comecou();
        });
        connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (m_eventos.terminou)
                m_eventos.terminou(ok);
        });
        connect(this, &QWebEngineView::titleChanged, this, [this] {
            if (m_eventos.mudouTitulo)
                m_eventos.mudouTitulo();
        });
    }

    QWidget* widget() override { return this; }
    void navega(const QUrl& address) override { load(address); }
    void volta() override { back(); }
    void avanca() override { forward(); }
    void recarrega() override { reload(); }
    void para() override { stop(); }
    QString titulo() const override { return title(); }
    QUrl endereco() const override { return url(); }
    QString selecao() const override { return selectedText(); }

    void fonte(std::function<void(const QString&)> done) override
    {
        // The engine collects the HTML asynchronously. `done` is called without a test, so it must
        // not be empty.
        page()->toHtml([done = std::move(done)](const QString& html) { done(html); });
    }

    QImage imagem() override { return grab().toImage(); }

    /// A file that the page offers goes where the tab says, or nowhere. The engine drops the request after this.
    void baixa(QWebEngineDownloadRequest* pedido)
    {
        // A tab without this callback and a tab that answers an empty path are treated alike: the
        // file is refused.
        const QString destino = m_eventos.baixar ? m_eventos.baixar(pedido->downloadFileName()) : QString();
        if (destino.isEmpty()) {
            pedido->cancel();
            return;
        }
        // The engine takes folder and name apart: /tmp/caso/a.pdf becomes /tmp/caso and a.pdf.
        // Both have to be set before the request is accepted.
        const QFileInfo arquivo(destino);
        pedido->setDownloadDirectory(arquivo.absolutePath());
        pedido->setDownloadFileName(arquivo.fileName());
        // Connected before accept(), so that even a very short download cannot finish unheard.
        connect(pedido, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, pedido, destino] {
            if (!pedido->isFinished() || !m_eventos.baixou)
                return;
            const bool inteiro = pedido->state() == QWebEngineDownloadRequest::DownloadCompleted;
            const QString falha = pedido->interruptReasonString();
            // An empty text means success, so an interruption for which the engine gives no reason
            // still needs a text of its own.
            m_eventos.baixou(destino, inteiro ? QString() : falha.isEmpty() ? QString("interrompido") : falha);
        });
        pedido->accept();
    }

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override
    {
        // A null answer opens no window. The tab hands back the abstract type, which is unrelated
        // to the engine's view, hence the cast to the class that is both.
        PaginaWeb* nova = m_eventos.novaJanela ? m_eventos.novaJanela() : nullptr;
        return nova ? dynamic_cast<Pagina*>(nova) : nullptr;
    }

private:
    Eventos m_eventos;
};

/// A page without a view, whose script's boxes go to the program.
class PaginaSemVista final : public QWebEnginePage {
public:
    std::function<void(const QString&)> avisou;

protected:
    void javaScriptAlert(const QUrl&, const QString& texto) override
    {
        if (avisou)
            avisou(texto);
    }
};

// Not a QObject, so the wrapped page serves as both sender and context of the connections.
class Oculta final : public PaginaOculta {
public:
    Oculta()
    {
        QObject::connect(&m_pagina, &QWebEnginePage::loadFinished, &m_pagina, [this](bool ok) {
            if (m_carregou)
                m_carregou(ok, m_pagina.url());
        });
        QObject::connect(&m_pagina, &QWebEnginePage::pdfPrintingFinished, &m_pagina, [this](const QString&, bool ok) {
            // The slot is emptied before the call: `done` runs once, and may itself start the next
            // print.
            if (auto done = std::exchange(m_imprimiu, {}))
                done(ok);
        });
    }

    void aoCarregar(std::function<void(bool, const QUrl&)> carregou) override { m_carregou = std::move(carregou); }
    void aoAvisar(std::function<void(const QString&)> avisou) override { m_pagina.avisou = std::move(avisou); }
    void navega(const QUrl& address) override { m_pagina.load(address); }
    QUrl endereco() const override { return m_pagina.url(); }

    void executa(const QString& script, std::function<void(const QVariant&)> done) override
    {
        m_pagina.runJavaScript(script, [done = std::move(done)](const QVariant& valor) { done(valor); });
    }

    void imprime(const QString& arquivo, std::function<void(bool)> done) override
    {
        // One print at a time: there is a single slot, and a second call before the first ends
        // would replace its callback.
        m_imprimiu = std::move(done);
        // Margins of 10 mm leave 190 by 277 mm of the A4 sheet for the page.
        m_pagina.printToPdf(arquivo, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                 QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    }

private:
    PaginaSemVista m_pagina;
    std::function<void(bool, const QUrl&)> m_carregou;
    std::function<void(bool)> m_imprimiu;
};

/// Every page shares the engine's one profile, which tells of each file offered; its page's tab decides.
void preparaDownloads()
{
    // The static runs the connection once, however many pages are made. A handler per page would
    // handle the same request several times.
    static const bool preparado = [] {
        QObject::connect(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested,
                         QWebEngineProfile::defaultProfile(), [](QWebEngineDownloadRequest* pedido) {
                             // A hidden page has no view, so the cast gives null and its downloads
                             // are cancelled.
                             auto* pagina = dynamic_cast<Pagina*>(QWebEngineView::forPage(pedido->page()));
                             if (pagina)
                                 pagina->baixa(pedido);
                             else
                                 pedido->cancel();
                         });
        return true;
    }();
    Q_UNUSED(preparado);
}

} // namespace

// The callbacks are moved out of `eventos`, which must not be null; the emptied object stays the
// caller's.
extern "C" __attribute__((visibility("default"))) PaginaWeb* quorvan_cria_pagina_web(QWidget* parent,
                                                                                     PaginaWeb::Eventos* eventos)
{
    preparaDownloads();
    return new Pagina(parent, std::move(*eventos));
}

extern "C" __attribute__((visibility("default"))) PaginaOculta* quorvan_cria_pagina_oculta()
{
    // It has no parent, so the caller must delete it.
    return new Oculta;
}
