#pragma once

#include "browser/panel.h"
#include "registration/campos.h"
#include "shared/rights.h"
#include "storage/blobstore.h"
#include "ui/window.h"

class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

namespace quorvan::inbox {
class InboxPanel;
} // namespace quorvan::inbox

namespace quorvan::ui {
class DetailPane;
class StatePane;
} // namespace quorvan::ui

namespace quorvan::registration {

class AreaLeitura;
class BuscaEdit;
class Digitalizacao;
class RegistrationForm;

/// The registration module: a captured document at the left, and at the right the case form that the user fills from
/// it, which turns into the registered case's details once it is saved. The follow-ups of a new case, a task and a
/// progress entry carrying the document, start from here too.
///
/// The reading area (AreaLeitura) holds the capture inbox and its viewer. Text selected in a document, or read by OCR
/// from a rectangle of it, lands in the captured-text memo, from which the user sends it to the form; defineCampo()
/// puts text straight into a field. "Navegador" puts court pages in its place, in tabs: their menu sends a selection to
/// a field, "Capturar" fills the form with what the database reads in the page, and "ScreenShot" adds the page to the
/// inbox. The digitization number (Digitalizacao) files the document on screen for the record that it names.
class TFrmModuloCadProcesso : public ui::ModuleWindow {
    Q_OBJECT

public:
    TFrmModuloCadProcesso();

    /// Puts captured text into a field of the form; false when the portfolio does not show the field or the text
    /// cannot be read, which the user has been told.
    bool defineCampo(Campo campo, const QString& texto);

    /// Shows text captured from the document in the memo, in one line, for the user to send to a field.
    void setTextoCapturado(const QString& texto);

    /// Puts a digitization number in its box and looks up the record that it names, to file the document on screen.
    void digitaliza(const QString& numero);

    inbox::InboxPanel* inbox() const;

    /// Null until the browser is first shown, which loads the web engine.
    browser::BrowserPanel* navegador() const;
    bool mostraNavegador() const;

    /// Files the document on screen with a progress entry of the case on show, chosen among its entries on the
    /// attaching window's "Anexar" tab; the document stays in the inbox. What the document's menu in the inbox offers,
    /// with novoAndamento().
    void anexaAoAndamento();
    /// The same window on its "Novo" tab, once the user may add an entry to the case: the document goes to a new entry
    /// of a type that the user picks.
    void novoAndamento();

    /// Built as it is first needed, or once the window has shown.
    RegistrationForm* form();

    /// The case on show, 0 while none is.
    int codPasta() const { return m_codPasta; }

signals:
    /// A document was filed for a record and has left the capture container; its local copy is the inbox's.
    void documentoArquivado(const storage::BlobId& blob);

protected:
    bool mayClose() override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Modo {
        Vazio,     ///< Nothing on the form but the case search.
        Novo,      ///< A portfolio is to be chosen.
        Cadastro,  ///< The portfolio's fields are being filled.
        Carregado, ///< A registered case is on show.
    };

    /// Fill the two parts of the body, made empty inside the splitter, where they stay.
    void areaDocumento(QWidget* area);
    void painelProcesso(QWidget* painel);
    void setModo(Modo modo);

    /// "Processo": a new registration, once its right has come; then `depois`.
    void novoCadastro(const std::function<void()>& depois = {});
    void cancelaCadastro();
    void salvaCadastro();
    void novaTarefa();
    void andamentoComDocumento();
    void pesquisaProcesso();
    void abrePesquisa(const QString& argumento);
    bool abreNoGerencial(); ///< Opens the case on show in the case window; false while none is.
    void pesquisaNrProcesso(int codPasta, const QString& codigoPasta);

    /// The fields of the form that a court page's menu offers.
    browser::TextosMenu textosDaPagina();
    /// The case's details, built as a case is first shown.
    ui::DetailPane* detalhe();
    /// Lays out the portfolio that the page named, with the fields and parties that the database found in it.
    void preencheDaPagina(const browser::PaginaLida& lida);
    std::optional<storage::BlobId> documentoAtual() const;
    void menuDocumento(QMenu& menu);

    RegistrationForm* m_form = nullptr;
    ui::DetailPane* m_detalhe = nullptr;
    QStackedWidget* m_paginas = nullptr;
    BuscaEdit* m_busca = nullptr;
    QLabel* m_pasta = nullptr;
    AreaLeitura* m_leitura = nullptr;
    Digitalizacao* m_digitalizacao = nullptr;
    QPlainTextEdit* m_texto = nullptr;
    ui::StatePane* m_inicio = nullptr;
    QToolButton* m_processo = nullptr;
    QToolButton* m_salvar = nullptr;
    QToolButton* m_cancelar = nullptr;
    QToolButton* m_tarefa = nullptr;
    QToolButton* m_andamento = nullptr;

    Modo m_modo = Modo::Vazio;
    int m_codPasta = 0;
    QString m_codigoPasta;
    Direitos m_direitos;           ///< Of the commands that no case concerns.
    Direitos m_direitosDoCaso;     ///< Of the commands on the case shown; another case, or none, drops them.
    Direitos m_direitosDoProcesso; ///< Of the case to show, the newest winning.
    bool m_mostrada = false;
};

} // namespace quorvan::registration
