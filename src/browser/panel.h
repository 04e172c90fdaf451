#pragma once

#include "browser/queries.h"
#include "shared/loader.h"

#include <QTabWidget>
#include <QTimer>

#include <array>

namespace quorvan::ui {
class ButtonEdit;
}

class QToolButton;

namespace quorvan::browser {

class PaginaWeb;

/// The items of the field menu of every page, by their place among the window's texts (TextosMenu).
enum class CampoMenu {
    NProcesso = 1,
    Cliente,
    Juizo,
    Acao,
    Assunto,
    TpOutroNumero = 7,
    OutroNumero,
    PoloA = 10,
    PoloB,
    PoloC,
    PoloD,
    AdvInterno,
    VlrCausa = 16,
    DtInicio,
};

/// One text per item of the field menu, at the item's index (0 is not used). An empty text hides the item; those of
/// the parties are the captions of their items.
using TextosMenu = std::array<QString, 18>;

class BrowserPanel;

/// One tab: the address box with back and forward above the page.
class FrameNavegador : public QWidget {
    Q_OBJECT

public:
    /// What the address box's button does next. A tab of the new-tab button does nothing until a key is typed.
    enum class Estado { Vazio, Ir, Navegando, Refresh };

    FrameNavegador(BrowserPanel* panel, Estado estado);
    ~FrameNavegador() override;

    Estado estado() const { return m_estado; }
    /// Null when the web engine could not be loaded; the tab then says why.
    PaginaWeb* pagina() const { return m_pagina; }
    ui::ButtonEdit* endereco() const { return m_endereco; }

    /// The address box's button.
    void aciona();

private:
    friend class BrowserPanel;

    void mostraEstado(Estado estado);
    void navegaPara(const QString& texto);

    BrowserPanel* m_panel;
    Estado m_estado;
    ui::ButtonEdit* m_endereco;
    QToolButton* m_volta;
    QToolButton* m_avanca;
    PaginaWeb* m_pagina = nullptr;
    /// The address of a court that the box names.
    Loader m_link;
};

/// Court pages in tabs (PgBrowser). The window that places it gives it the texts of the field menu, takes what the
/// menu sends, and takes the database's reading of a page ("Capturar") and a page's picture as a PDF ("ScreenShot").
class BrowserPanel : public QTabWidget {
    Q_OBJECT

public:
    struct Ligacoes {
        std::function<TextosMenu()> textosMenu;
        /// The selection, blanks collapsed and trimmed; a value as money text and a date as a short date.
        std::function<void(CampoMenu campo, const QString& texto)> preencheCampo;
        /// "Pesquisar": the case search for the selection.
        std::function<void(const QString& argumento)> pesquisa;
        /// The portfolio that the user has chosen.
        std::function<std::optional<int>()> carteira;
        /// The database's reading of a page that it recognised. A field that cannot take its text (a value that is
        /// no amount) throws, which stops the fill there; the panel tells the user.
        std::function<void(const PaginaLida& lida)> capturou;
        /// The page's picture as a one-page PDF in a file of its own.
        std::function<void(const QString& pdf)> fotografou;
        /// After the wheel scrolled a page, the mouse has gone over another control of the program: the keyboard
        /// goes back to the case form.
        std::function<void()> devolveFoco;
    };

    explicit BrowserPanel(Ligacoes ligacoes, QWidget* parent = nullptr);
    ~BrowserPanel() override;

    /// A tab, made active, whose address box navigates (a first tab, or a page's new window).
    FrameNavegador* novaAba(FrameNavegador::Estado estado = FrameNavegador::Estado::Ir);
    FrameNavegador* abaAtual() const;
    FrameNavegador* aba(int index) const;

    /// "Capturar": the active page's source to the database, whose reading goes to the window.
    void capturar();
    /// "ScreenShot": the active page's picture as a one-page PDF. A page that gives no picture publishes nothing.
    void screenshot();
    /// The loading indicator's "Cancelar": the capture under way delivers nothing and says nothing.
    void cancelaCaptura();
    bool capturando() const { return m_captura.isRunning() || m_lendoFonte; }

signals:
    /// A capture started or ended, for the window's loading indicator.
    void capturandoMudou(bool capturando);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FrameNavegador;

    PaginaWeb* criaPagina(FrameNavegador* frame);
    /// Where a file that a page offers is kept: the user's choice, or an empty text.
    QString ondeGuardar(const QString& nome);
    void terminou(FrameNavegador* frame);
    void showMenu(FrameNavegador* frame, QPoint global);
    void enviaSelecao(FrameNavegador* frame, int item);
    void fimDaCaptura();
    bool ehPagina(const QWidget* widget) const;

    Ligacoes m_ligacoes;
    Loader m_captura;
    bool m_lendoFonte = false;
    int m_pedidoFonte = 0;
    /// Runs from a wheel over a page until the mouse is over another control (tmWeb).
    QTimer m_foco;
};

} // namespace quorvan::browser
