#pragma once

#include "registration/campos.h"
#include "shared/loader.h"
#include "shared/rights.h"
#include "storage/blobstore.h"
#include "ui/window.h"

class QLabel;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace quorvan::browser {
class BrowserPanel;
struct PaginaLida;
} // namespace quorvan::browser

namespace quorvan::files {
struct Origem;
} // namespace quorvan::files

namespace quorvan::inbox {
class InboxPanel;
class OcrDaRegiao;
} // namespace quorvan::inbox

namespace quorvan::ui {
class ButtonEdit;
class DetailPane;
class StatePane;
} // namespace quorvan::ui

namespace quorvan::registration {

class RegistrationForm;

/// The registration module: a captured document at the left, and at the right the case form that the user fills from
/// it, which turns into the registered case's details once it is saved. The follow-ups of a new case, a task and a
/// progress entry carrying the document, start from here too.
///
/// The document area holds the capture inbox and its viewer. Text selected in a document, or read by OCR from a
/// rectangle of it, lands in the captured-text memo, from which the user sends it to the form; defineCampo() puts text
/// straight into a field. "Navegador" puts court pages in its place, in tabs: their menu sends a selection to a field,
/// "Capturar" fills the form with what the database reads in the page, and "ScreenShot" adds the page to the inbox.
class TFrmModuloCadProcesso : public ui::ModuleWindow {
    Q_OBJECT

public:
    /// The capture container, from which documents are filed.
    static constexpr auto digidocumento = "digidocumento";

    TFrmModuloCadProcesso();

    void setAreaDocumento(QWidget* area);

    /// The blob on screen in the capture container, or none. Asked when an action starts, which then keeps to it;
    /// never asked while the browser is shown, when there is no document on screen.
    using DocumentoAtual = std::function<std::optional<storage::BlobId>()>;
    void setDocumentoAtual(DocumentoAtual documento);

    /// Puts captured text into a field of the form; false when the portfolio does not show the field or the text
    /// cannot be read, which the user has been told.
    bool defineCampo(Campo campo, const QString& texto);

    /// Shows text captured from the document in the memo, in one line, for the user to send to a field.
    void setTextoCapturado(const QString& texto);

    /// Puts a digitization number in its box and looks up the record that it names, to file the document on screen.
    void digitaliza(const QString& numero);

    inbox::InboxPanel* inbox() const { return m_inbox; }

    /// Null until the browser is first shown, which loads the web engine.
    browser::BrowserPanel* navegador() const { return m_navegador; }
    bool mostraNavegador() const;

    /// Files the document on screen with a progress entry of the case on show, chosen among its entries; the document
    /// stays in the inbox. What the document's menu in the inbox offers, with novoAndamento().
    void anexaAoAndamento();
    /// Gives the document on screen to a new entry of the case, of a type that the user picks.
    void novoAndamento();

    RegistrationForm* form() const { return m_form; }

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

    /// Each made inside the splitter, where it stays.
    QWidget* areaDocumento(QWidget* corpo);
    QWidget* painelProcesso(QWidget* corpo);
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

    QWidget* comandosCaptura(QWidget* area);
    /// Shows the browser in the document area's place, or the inbox back (trocaPainelLeitura).
    void trocaPainelLeitura(bool navegador);
    /// Brings a panel of the reading area in, sliding from the right or from the left.
    void desliza(QWidget* entra, bool daDireita);
    QWidget* painelNavegador();
    /// A page's reading under way delivers nothing.
    void cancelaCaptura();
    /// Lays out the portfolio that the page named, with the fields and parties that the database found in it.
    void preencheDaPagina(const browser::PaginaLida& lida);
    std::optional<storage::BlobId> documentoAtual() const;
    void menuDocumento(QMenu& menu);
    void screenShot();
    void recebeDrop(const QMimeData& data);
    /// Sends the PDFs of the drop to the inbox.
    void guardaDrop(const QMimeData& data);
    /// Sends local PDFs to the inbox as public documents under names of their own, and shows the inbox afresh.
    void enviaParaCaixa(const QStringList& arquivos);
    void scanner();
    void email();

    void buscaDigitalizacao();
    /// Finds the record that the number names, and files the document for it.
    void procuraDigitalizacao(const QString& numero, const std::optional<storage::BlobId>& blob);
    void mostraDigitalizacao(const QString& texto, const char* role);
    /// Names the document on screen and its place among the inbox's.
    void mostraDocumento();
    void arquiva(const storage::BlobId& blob, const files::Origem& origem, int codProtocolo);

    RegistrationForm* m_form;
    ui::DetailPane* m_detalhe;
    QStackedWidget* m_paginas;
    ui::ButtonEdit* m_busca;
    QLabel* m_pasta;
    QVBoxLayout* m_slot;
    inbox::InboxPanel* m_inbox;
    inbox::OcrDaRegiao* m_ocr;
    QStackedWidget* m_leitura;
    browser::BrowserPanel* m_navegador = nullptr;
    QWidget* m_webbrowser = nullptr;
    QLabel* m_abrindoNavegador = nullptr; ///< Shown while the first tab brings the page engine.
    QToolButton* m_botaoNavegador = nullptr;
    QList<QToolButton*> m_comandosDocumento; ///< Those of the capture bar that act on the document viewer.
    QPlainTextEdit* m_texto = nullptr;
    QLabel* m_nomeDocumento = nullptr;
    QLabel* m_posicaoDocumento = nullptr;
    ui::StatePane* m_inicio = nullptr;
    ui::ButtonEdit* m_digitalizar;
    QLabel* m_statusDigi;
    QToolButton* m_processo;
    QToolButton* m_salvar;
    QToolButton* m_cancelar;
    QToolButton* m_tarefa;
    QToolButton* m_andamento;

    DocumentoAtual m_documento;
    Modo m_modo = Modo::Vazio;
    int m_codPasta = 0;
    QString m_codigoPasta;
    Loader m_buscaDigitalizacao;
    Direitos m_direitos;           ///< Of the commands that no case concerns.
    Direitos m_direitosDoCaso;     ///< Of the commands on the case shown; another case, or none, drops them.
    Direitos m_direitosDoProcesso; ///< Of the case to show, the newest winning.
    bool m_arquivando = false;
    bool m_mostrada = false;
};

} // namespace quorvan::registration
