#include "browser/enginemodule.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include <QCoreApplication>
#include <QOpenGLContext>

// Qt's own, exported by its GUI library without a public declaration.
void qt_gl_set_global_share_context(QOpenGLContext* context);

using namespace quorvan::browser;

namespace {

/// The engine draws through a context shared by all of the program's, which Qt makes only when asked before the
/// application exists. The program must not pay for it at every start, so the module makes it as it loads.
void preparaContexto()
{
    static const bool preparado = [] {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        if (!QOpenGLContext::globalShareContext()) {
            auto* contexto = new QOpenGLContext(qApp);
            contexto->create();
            qt_gl_set_global_share_context(contexto);
        }
        return true;
    }();
    Q_UNUSED(preparado);
}

class Pagina final : public QWebEngineView, public PaginaWeb {
public:
    Pagina(QWidget* parent, Eventos eventos)
        : QWebEngineView(parent)
        , m_eventos(std::move(eventos))
    {
        // The tab offers its own menu, which sends the selection to the case form.
        setContextMenuPolicy(Qt::CustomContextMenu);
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
        page()->toHtml([done = std::move(done)](const QString& html) { done(html); });
    }

    QImage imagem() override { return grab().toImage(); }

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override
    {
        PaginaWeb* nova = m_eventos.novaJanela ? m_eventos.novaJanela() : nullptr;
        return nova ? dynamic_cast<Pagina*>(nova) : nullptr;
    }

private:
    Eventos m_eventos;
};

} // namespace

extern "C" __attribute__((visibility("default"))) PaginaWeb* quorvan_cria_pagina_web(QWidget* parent,
                                                                                     PaginaWeb::Eventos* eventos)
{
    preparaContexto();
    return new Pagina(parent, std::move(*eventos));
}
