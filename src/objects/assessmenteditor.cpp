/*
 * Edits one assessment of a case with a fixed set of fields, on top of the shared record editor.
 * The key decides everything at the start: 0 gives an empty form, while another key has the stored
 * values loaded into the fields. For a save, the check turns the typed type and index into keys,
 * the values are then collected from the fields, and the write uses only that collection. Each
 * step relies on the one before it. After a save, the assessment becomes the selected one and the
 * case view is refreshed.
 */
#include "objects/assessmenteditor.h"

#include "search/lookupfield.h"
#include "shared/text.h"
#include "ui/inputs/dateedits.h"
#include "ui/inputs/memo.h"
#include "ui/widgets.h"

#include <QPlainTextEdit>

namespace quorvan::objects {

namespace {

constexpr auto topico = "Andamento";

} // namespace

void abreEditorAvaliacao(const EdicaoAvaliacao& edicao, QObject* opener)
{
    ui::fresh<TFrmInfAvaliacao>(edicao)->showCentred(opener);
}

TFrmInfAvaliacao::TFrmInfAvaliacao(EdicaoAvaliacao edicao)
    : RecordEditor({.objectName = "FrmInfAvaliacao",
                    .topico = topico,
                    .topicoGravacao = edicao.codAvaliacao == 0 ? "Cad. Avaliação" : "Edição de Avaliação",
                    .secao = "Avaliação",
                    .tabela = tabelaAvaliacao,
                    .legendas = {{"Dt_Avaliacao", "Data"},
                                 {"Cod_TpAvaliacao", "Tp. Avaliação"},
                                 {"Cod_IndiceCorrecao", "Tp. Correção"},
                                 {"Descricao", "Descrição"}},
                    .codigo = edicao.codAvaliacao,
                    .codPasta = edicao.codPasta})
    , m_edicao(edicao)
    , m_data(new ui::DateEdit("EdtDtAvaliacao"))
{
    // Run when a lookup asks for its context, so the case is read then and not while the editor is
    // being built.
    const auto contexto = [this] { return search::Contexto{.codPasta = caso().codPasta, .topico = topico}; };
    m_tipo = new search::LookupField("BtnEdtTpAvaliacao",
                                     {.fonte = search::pesquisaRapidaPastaUserArgumento("FN_PROC_Pesquisa_TpAvaliacao"),
                                      .contexto = contexto,
                                      .tpBusca = "Tp. de Avaliação",
                                      .naoEncontrado = {},
                                      .escape = search::LookupField::Escape::FechaNaLinha});
    // Built before the connection below, whose handler writes the proposed index into this field.
    m_indice = new search::LookupField("BtnEdtTpCorrecao",
                                       {.fonte = search::pesquisaRapida("FN_PROC_Pesquisa_IndiceCorrecaoAvaliacao"),
                                        .contexto = contexto,
                                        .tpBusca = "Tp. de Indice de Correção p/ Avaliação",
                                        .naoEncontrado = {},
                                        .escape = search::LookupField::Escape::FechaNaLinha});
    // Only digits and a comma are typed: the separators come by themselves, and a pasted date keeps its own.
    m_data->filterKeys(",", false, "/");
    m_descricao = ui::memo("MmDescricao", 96);
    // Long lines scroll sideways instead of being folded, so the line breaks on screen are those
    // in the text.
    m_descricao->setLineWrapMode(QPlainTextEdit::NoWrap);

    // A search that finds nothing leaves the typed text as it is. A type proposes its index, which the save looks up by
    // its text.
    connect(m_tipo, &search::LookupField::chosen, this, [this](const search::Escolha& escolha) {
        // Without a row there is nothing to propose, and the index already entered stays. With
        // one, the key is loaded as 0 because the row gives only the text.
        if (escolha.linha)
            m_indice->load(0, escolha.linha->optional("índice padrão").toString());
    });
    // The heading leaves out the accent that the caption has.
    if (codigo() == 0)
        setTitle("Cadastro de Avaliaçao", "Cadastro de Avaliação");
    else
        setTitle("Edição de Avaliaçao", "Edição de Avaliação");
    // createFields only arranges the inputs, so all four must have been created by now.
    setFields(createFields());
    resize(570, 527);

    // A new assessment takes a default record and does not query the database, yet it goes through
    // the same reply as a stored one.
    load([codAvaliacao = codigo()](
             db::Connection& db) { return codAvaliacao == 0 ? AvaliacaoFixa() : leAvaliacaoFixa(db, codAvaliacao); },
         [this](const AvaliacaoFixa& avaliacao) {
             // The default record of a new assessment is not copied into the inputs, which keep
             // their own starting values.
             if (codigo() != 0) {
                 m_data->setValue(avaliacao.data);
                 m_tipo->load(avaliacao.codTipo, avaliacao.tipo);
                 // Loaded after the type, so the stored index is what remains and not one that the
                 // type proposes.
                 m_indice->load(avaliacao.codIndice, avaliacao.indice);
                 m_descricao->setPlainText(avaliacao.descricao);
             }
             m_data->setFocus();
         });
}

QLayout* TFrmInfAvaliacao::createFields()
{
    return ui::column({ui::row({ui::captioned("Data", m_data), ui::stretch}), ui::captioned("Tp. Avaliação", m_tipo),
                       ui::captioned("Tp. Correção", m_indice), ui::captioned("Descrição", m_descricao)},
                      12);
}

// Stops at the first field that fails, from top to bottom, and puts the two resolved keys into
// members. colhe reads those members, so it may only follow a check that returned true.
bool TFrmInfAvaliacao::verificaCampos()
{
    if (!m_data->date().isValid())
        return recusa(m_data, "Informe uma Data de Avaliação Valida!");
    // Today is accepted: on 10 May, the 10th passes and the 11th is refused.
    if (m_data->date() > QDate::currentDate())
        return recusa(m_data, "Data de Avaliação não pode ser Futura!");
    // An empty argument gets its own message here, before the lookup is asked to resolve it.
    if (RemoveEspacos(m_tipo->argumento()).isEmpty())
        return recusa(m_tipo, "Insira um Tipo de Avaliação!");
    // No value means that the text did not lead to a type. The message is handed to resolve, so
    // this method only stops.
    const std::optional<int> tipo = m_tipo->resolve(topico, "Informe um Tipo de Avaliação valida, Verifique!");
    if (!tipo)
        return false;
    // Kept even if the index fails below; the next check sets it again before it can be used.
    m_codTpAvaliacao = *tipo;
    if (RemoveEspacos(m_indice->argumento()).isEmpty())
        return recusa(m_indice, "Insira um Tipo de Correção!");
    const std::optional<int> indice =
        m_indice->resolve(topico, "Informe um Tipo de Indice de Correção valida, Verifique!");
    if (!indice)
        return false;
    m_codIndice = *indice;
    return true;
}

// Copies the inputs into m_valores, so that grava can work without touching a widget. The keys
// come from verificaCampos and not from the lookup fields.
void TFrmInfAvaliacao::colhe()
{
    m_valores = {{"Dt_Avaliacao", m_data->date()},
                 {"Cod_TpAvaliacao", m_codTpAvaliacao},
                 {"Descricao", m_descricao->toPlainText()},
                 {"Cod_IndiceCorrecao", m_codIndice}};
}

// The case and a default amount travel in a list of their own, apart from what the user entered.
// The form has no input for either of them.
int TFrmInfAvaliacao::grava(db::Connection& db)
{
    return gravaLinha(db, m_valores, {{"Cod_Pasta", m_edicao.codPasta}, {"Vlr_Avaliacao", db::Decimal()}});
}

void TFrmInfAvaliacao::salvou()
{
    auto& context = records::CaseContext::current();
    // Set before the refresh, so that the refreshed view finds the selection. codigo() is used
    // because m_edicao is constant and would still say 0 for an assessment that was new.
    context.abas().selecao.avaliacao = codigo();
    context.verificaFrameInformacao();
}

} // namespace quorvan::objects
