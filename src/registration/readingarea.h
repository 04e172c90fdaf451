#pragma once

#include "browser/panel.h"
#include "storage/blobstore.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMimeData;
class QStackedWidget;
class QToolButton;

namespace quorvan {
class Direitos;
}

namespace quorvan::inbox {
class InboxPanel;
class OcrDaRegiao;
} // namespace quorvan::inbox

namespace quorvan::registration {

/// Where the registration module reads its documents: the capture inbox and its viewer, or court pages in their
/// place, with the capture bar above them. It tells its window what it read: a selection or a rectangle read by OCR,
/// a page's field or its whole reading. Drops, screenshots and scans go to the inbox.
class AreaLeitura : public QWidget {
    Q_OBJECT

public:
    struct Ganchos {
        std::function<browser::TextosMenu()> textosMenu; ///< The fields that a page's menu offers.
        std::function<std::optional<int>()> carteira;    ///< The portfolio chosen in the form, if any.
    };

    /// Asks its rights through the window's `direitos`.
    AreaLeitura(Ganchos ganchos, Direitos& direitos, QWidget* parent);

    inbox::InboxPanel* inbox() const { return m_inbox; }

    /// Null until the browser is first shown, which loads the web engine.
    browser::BrowserPanel* navegador() const { return m_navegador; }
    bool mostraNavegador() const;

    /// The blob on screen in the capture container, or none, as while the browser is shown. Asked when an action
    /// starts, which then keeps to it.
    std::optional<storage::BlobId> documentoAtual() const;

    /// A page's reading under way delivers nothing.
    void cancelaCaptura();

signals:
    /// Text selected in the document, or read by OCR from a rectangle of it.
    void textoLido(const QString& texto);
    /// A page's menu sent its selection to that field.
    void campoLido(quorvan::browser::CampoMenu item, const QString& texto);
    /// A page's menu asked to search the cases by its selection.
    void pesquisaPedida(const QString& argumento);
    /// What the database read in a page, for the form.
    void paginaLida(const quorvan::browser::PaginaLida& lida);
    /// A page scrolled with the wheel gives the keyboard back.
    void focoDevolvido();

private:
    QWidget* comandosCaptura();
    /// Shows the browser in the inbox's place, or the inbox back.
    void trocaPainelLeitura(bool navegador);
    /// Brings a panel of the reading area in, sliding from the right or from the left.
    void desliza(QWidget* entra, bool daDireita);
    QWidget* painelNavegador();
    void screenShot();
    void recebeDrop(const QMimeData& data);
    /// Sends the PDFs of the drop to the inbox.
    void guardaDrop(const QMimeData& data);
    /// Sends local PDFs to the inbox as public documents under names of their own, and shows the inbox afresh.
    void enviaParaCaixa(const QStringList& arquivos);
    void scanner();
    void email();
    /// Names the document on screen and its place among the inbox's.
    void mostraDocumento();

    Ganchos m_ganchos;
    Direitos& m_direitos;
    QStackedWidget* m_leitura = nullptr;
    inbox::InboxPanel* m_inbox = nullptr;
    inbox::OcrDaRegiao* m_ocr = nullptr;
    browser::BrowserPanel* m_navegador = nullptr;
    QWidget* m_webbrowser = nullptr;
    QLabel* m_abrindoNavegador = nullptr; ///< Shown while the first tab brings the page engine.
    QToolButton* m_botaoNavegador = nullptr;
    QList<QToolButton*> m_comandosDocumento; ///< Those of the capture bar that act on the document viewer.
    QLabel* m_nomeDocumento = nullptr;
    QLabel* m_posicaoDocumento = nullptr;
};

} // namespace quorvan::registration
