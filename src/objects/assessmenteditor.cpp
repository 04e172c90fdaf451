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
    , EdtDtAvaliacao(new ui::DateEdit("EdtDtAvaliacao"))
{
    const auto contexto = [this] { return search::Contexto{.codPasta = caso().codPasta, .topico = topico}; };
    BtnEdtTpAvaliacao = new search::LookupField(
        "BtnEdtTpAvaliacao", {.fonte = search::pesquisaRapidaPastaUserArgumento("FN_PROC_Pesquisa_TpAvaliacao"),
                              .contexto = contexto,
                              .tpBusca = "Tp. de Avaliação"});
    BtnEdtTpCorrecao = new search::LookupField(
        "BtnEdtTpCorrecao", {.fonte = search::pesquisaRapida("FN_PROC_Pesquisa_IndiceCorrecaoAvaliacao"),
                             .contexto = contexto,
                             .tpBusca = "Tp. de Indice de Correção p/ Avaliação"});
    MmDescricao = ui::memo("MmDescricao", 96);
    MmDescricao->setLineWrapMode(QPlainTextEdit::NoWrap);

    // A type proposes its index, which the save looks up by its text.
    connect(BtnEdtTpAvaliacao, &search::LookupField::chosen, this, [this](const search::Escolha& escolha) {
        if (escolha.linha)
            BtnEdtTpCorrecao->load(0, escolha.linha->optional("índice padrão").toString());
    });
    setTitle(codigo() == 0 ? "Cadastro de Avaliação" : "Edição de Avaliação");
    setFields(createFields());
    resize(570, 527);

    load([codAvaliacao = codigo()](
             db::Connection& db) { return codAvaliacao == 0 ? AvaliacaoFixa() : leAvaliacaoFixa(db, codAvaliacao); },
         [this](const AvaliacaoFixa& avaliacao) {
             if (codigo() != 0) {
                 EdtDtAvaliacao->setValue(avaliacao.data);
                 BtnEdtTpAvaliacao->load(avaliacao.codTipo, avaliacao.tipo);
                 BtnEdtTpCorrecao->load(avaliacao.codIndice, avaliacao.indice);
                 MmDescricao->setPlainText(avaliacao.descricao);
             }
             EdtDtAvaliacao->setFocus();
         });
}

QLayout* TFrmInfAvaliacao::createFields()
{
    return ui::column({ui::row({ui::captioned("Data", EdtDtAvaliacao), ui::stretch}),
                       ui::captioned("Tp. Avaliação", BtnEdtTpAvaliacao),
                       ui::captioned("Tp. Correção", BtnEdtTpCorrecao), ui::captioned("Descrição", MmDescricao)},
                      12);
}

bool TFrmInfAvaliacao::VerificaCampos()
{
    if (!EdtDtAvaliacao->date().isValid())
        return recusa(EdtDtAvaliacao, "Informe uma Data de Avaliação Valida!");
    if (EdtDtAvaliacao->date() > QDate::currentDate())
        return recusa(EdtDtAvaliacao, "Data de Avaliação não pode ser Futura!");
    if (RemoveEspacos(BtnEdtTpAvaliacao->argumento()).isEmpty())
        return recusa(BtnEdtTpAvaliacao, "Insira um Tipo de Avaliação!");
    const std::optional<int> tipo =
        BtnEdtTpAvaliacao->resolve(topico, "Informe um Tipo de Avaliação valida, Verifique!");
    if (!tipo)
        return false;
    CodTpAvaliacao = *tipo;
    if (RemoveEspacos(BtnEdtTpCorrecao->argumento()).isEmpty())
        return recusa(BtnEdtTpCorrecao, "Insira um Tipo de Correção!");
    const std::optional<int> indice =
        BtnEdtTpCorrecao->resolve(topico, "Informe um Tipo de Indice de Correção valida, Verifique!");
    if (!indice)
        return false;
    CodIndice = *indice;
    return true;
}

void TFrmInfAvaliacao::colhe()
{
    m_valores = {{"Dt_Avaliacao", EdtDtAvaliacao->date()},
                 {"Cod_TpAvaliacao", CodTpAvaliacao},
                 {"Descricao", MmDescricao->toPlainText()},
                 {"Cod_IndiceCorrecao", CodIndice}};
}

int TFrmInfAvaliacao::grava(db::Connection& db)
{
    return gravaLinha(db, m_valores, {{"Cod_Pasta", m_edicao.codPasta}, {"Vlr_Avaliacao", db::Decimal()}});
}

void TFrmInfAvaliacao::salvou()
{
    auto& context = records::CaseContext::current();
    context.abas().selecao.avaliacao = codigo();
    context.verificaFrameInformacao();
}

} // namespace quorvan::objects
