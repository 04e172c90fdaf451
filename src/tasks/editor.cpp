/*
 * Edits one task or subtask, new or existing, on top of RecordEditor. The constructor builds the
 * fields and starts a read, and mostraCampos() fills them with its result. Choosing a type starts
 * a second read, whose proposal replaces some fields and sets what the type requires. For saving,
 * verificaCampos() checks the widgets, colhe() copies them into m_campos, grava() writes that copy
 * and salvou() tells whoever opened the editor.
 */
#include "tasks/editor.h"

#include "records/originfield.h"
#include "search/lookupfield.h"
#include "shared/requests/modules.h"
#include "shared/runner.h"
#include "shared/text.h"
#include "tasks/prazoedit.h"
#include "tasks/rules.h"
#include "ui/inputs/memo.h"
#include "ui/widgets.h"

namespace quorvan::tasks {

namespace {

QString tituloDoEditor(const TarefaRef& tarefa)
{
    // Code 0 marks a task that is not stored yet, here and in the rest of the editor.
    if (tarefa.codigo != 0)
        return "Edição de Tarefa";
    return tarefa.isSubtarefa() ? "Cadastro de SubTarefa" : "Cadastro de Tarefa";
}

// A stored task is read by its code, whatever the screen. A new one gets its first values from the
// folder alone on the Cadastro screen, and from the whole reference elsewhere.
CamposTarefa camposIniciais(db::Connection& db, Tela tela, const TarefaRef& tarefa)
{
    if (tarefa.codigo != 0)
        return leTarefa(db, tarefa.codigo);
    return tela == Tela::Cadastro ? camposNoCadastro(db, tarefa.codPasta) : camposDeNovaTarefa(db, tarefa);
}

} // namespace

// The base class is built from pedido before m_pedido takes it over by move, so the constructor's
// body reads only m_pedido. createTipo() reads m_pedido as well, which must therefore be
// initialised before m_tipo.
TFrmInfTarefa::TFrmInfTarefa(Pedido pedido)
    : RecordEditor({.objectName = "FrmInfTarefa",
                    .topico = topico,
                    .secao = pedido.tarefa.isSubtarefa() ? "Subtarefa" : "Tarefa",
                    .perguntaFechar = "Deseja Fechar esta janela de Tarefa?",
                    .tabela = {tabela, "Cod_Tarefa"},
                    .legendas = {{"Cod_StatusTarefa", "Situação"},
                                 {"Cod_TpTarefa", "Tp. Tarefa"},
                                 {"Dt_Limite", "Dt. Limite"},
                                 {"Cod_UserResponsavel", "Responsavel"},
                                 {"Cod_UserSolicitacao", "Solicitante"},
                                 {"Cod_Juizo", "Local"},
                                 {"Descricao", "Descrição"},
                                 {"Cod_AndamentoOrigem", "Andamento Origem"}},
                    .codigo = pedido.tarefa.codigo,
                    .codPasta = pedido.tarefa.codPasta})
    , m_pedido(std::move(pedido))
    , m_tipo(createTipo())
    , m_prazo(new PrazoEdit("EdtDtTarefa"))
    , m_responsavel(createLookup("BtnEdtResponsavel", "Cod_UserResponsavel", "Responsavel"))
    , m_solicitante(createLookup("BtnEdtSolicitante", "Cod_UserSolicitacao", "Solicitante"))
    , m_juizo(createLookup("BtnEdtJuizo", "Cod_Juizo", "Local"))
    , m_local(ui::captioned("Local", m_juizo))
    , m_extras(createExtras("Tb_TpTarefa", fieldform::InfoAdicionalPanel::Formato::Literal))
    , m_descricao(ui::memo("MmDescricao", 72))
    , m_origem(createOrigem())
{
    setTitle(tituloDoEditor(m_pedido.tarefa));
    setFields(createFields());
    resize(660, 680);
    // The read works on copies of the screen and the task and touches no widget; only the second
    // function does.
    load([tela = m_pedido.tela,
          tarefa = m_pedido.tarefa](db::Connection& db) { return camposIniciais(db, tela, tarefa); },
         [this](const CamposTarefa& campos) { mostraCampos(campos); });
}

search::LookupField* TFrmInfTarefa::createLookup(const QString& objectName, const QString& coluna,
                                                 const QString& tpBusca, const QString& titulo)
{
    // Handed over as a function, so that caso() and codigo() are read when the field asks and not
    // while the editor is still being built.
    const auto contexto = [this] {
        // True for a stored task on any screen, and for a new one only when it is opened from Aba.
        const bool consulta = m_pedido.tela == Tela::Aba || m_pedido.tarefa.codigo != 0;
        return search::Contexto{.codPasta = caso().codPasta,
                                .codCarteira = caso().codCarteira,
                                .codAtual = codigo(),
                                .codModulo = consulta ? int(Modulo::Consulta) : 0};
    };
    return new search::LookupField(objectName, {.fonte = search::BuscaRapida("Db_Tarefa." + coluna),
                                                .contexto = contexto,
                                                .tpBusca = tpBusca,
                                                .titulo = titulo,
                                                .escape = search::LookupField::Escape::Limpa,
                                                .codAtualSoNaJanela = true});
}

// Tasks and subtasks take their types from different sources, Db_Tarefa.Cod_TpTarefa and
// Db_Tarefa.Cod_TpSubTarefa, though both fill the same field. A choice made here goes on to
// pesquisaTpTarefa().
search::LookupField* TFrmInfTarefa::createTipo()
{
    search::LookupField* tipo =
        m_pedido.tarefa.isSubtarefa()
            ? createLookup("BtnEdtTpTarefa", "Cod_TpSubTarefa", "Tp. Sub-tarefa", "Pesquisa de Tp. Sub-Tarefa")
            : createLookup("BtnEdtTpTarefa", "Cod_TpTarefa", "Tp. Tarefa", "Pesquisa de Tp. Tarefa");
    connect(tipo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { pesquisaTpTarefa(escolha.codigo); });
    return tipo;
}

records::OriginField* TFrmInfTarefa::createOrigem()
{
    // Also a function, as the folder comes from caso(). On the Cadastro screen both the mode and
    // fechaAoCriar change.
    return new records::OriginField("BtnEdtAndamentoOri", [this] {
        using Modo = AbreAndamento::Modo;
        const bool cadastro = m_pedido.tela == Tela::Cadastro;
        return EscolheAndamentoOrigem{.codPasta = caso().codPasta,
                                      .registro = topico,
                                      .modo = cadastro ? Modo::OrigemNoCadastro : Modo::Origem,
                                      .documento = m_pedido.documento,
                                      .fechaAoCriar = cadastro};
    });
}

QLayout* TFrmInfTarefa::createFields()
{
    constexpr int gap = 12;
    return ui::column(
        {ui::row({{ui::captioned("Tp. Tarefa", m_tipo), 1}, ui::captioned("Dt. Limite", m_prazo)}, gap),
         ui::row({{ui::captioned("Responsavel", m_responsavel), 1}, {ui::captioned("Solicitante", m_solicitante), 1}},
                 gap),
         m_local,
         m_extras,
         {ui::captioned("Descrição", m_descricao), 1},
         ui::captioned("Andamento Origem", m_origem)},
        gap);
}

void TFrmInfTarefa::mostraCampos(const CamposTarefa& campos)
{
    // Goes before setPrazo(), as it does after a change of type, so the deadline field already
    // knows whether it shows a time when the value arrives.
    aplica(campos.exige);
    m_tipo->load(campos.tipo.codigo, campos.tipo.texto);
    m_prazo->setPrazo(campos.prazo);
    m_responsavel->load(campos.responsavel.codigo, campos.responsavel.texto);
    m_solicitante->load(campos.solicitante.codigo, campos.solicitante.texto);
    m_juizo->load(campos.juizo.codigo, campos.juizo.texto);
    // The editor works with LF line ends; campos() turns them back into CRLF.
    m_descricao->setPlainText(quebrasLf(campos.descricao));
    m_origem->load(campos.origem.codigo, campos.origem.texto);
    loadExtras(campos.tipo.codigo, campos.infoAdicional);
    // Keeps the stored deadline for the check in verificaCampos(), which can then tell it from the
    // one now in the field. A new task has none.
    if (codigo() != 0)
        m_dataEdita = campos.prazo;

    // The cast gives the two branches a common type, since neither field's class is the other's
    // base.
    QLineEdit* primeiro = m_pedido.tela == Tela::Cadastro ? static_cast<QLineEdit*>(m_prazo) : m_tipo;
    primeiro->setFocus();
    primeiro->selectAll();
}

void TFrmInfTarefa::pesquisaTpTarefa(int codTipo)
{
    // The type chosen last wins; until its answer comes nothing is saved.
    setLendo(true);
    // The task, the type and today's date are copied in, so the read does not depend on what the
    // editor holds by the time it runs.
    m_tipoLido.start([tarefa = m_pedido.tarefa, codTipo, hoje = QDate::currentDate()](
                         db::Connection& db) { return camposDoTipo(db, tarefa, codTipo, hoje); },
                     [this, codTipo](const CamposTarefa& proposta) {
                         // Both outcomes must lift the block set above, or the editor could not
                         // save again.
                         setLendo(false);
                         aplica(proposta.exige);
                         // The type's deadline and responsible user replace what was there, while
                         // the requester, place and origin stay as entered.
                         m_prazo->setPrazo(proposta.prazo);
                         m_responsavel->load(proposta.responsavel.codigo, proposta.responsavel.texto);
                         // Text that the user has already written is kept; only a blank
                         // description takes the type's own.
                         if (limpaTexto(m_descricao->toPlainText()).isEmpty())
                             m_descricao->setPlainText(quebrasLf(proposta.descricao));
                         m_extras->verificaInfoAdicional(codTipo);
                         scrollToTop();
                     },
                     [this](const QString& error) {
                         setLendo(false);
                         messages::error(topico, error);
                         m_tipo->load(); // Saved like this, the task would have one type and the layout of another.
                     });
}

// Every change of requirements comes through here, so the time part, the place field and the later
// checks agree. m_local holds the caption together with m_juizo, so both are shown or hidden at
// once.
void TFrmInfTarefa::aplica(Exigencias exige)
{
    m_exige = exige;
    m_prazo->setWithTime(exige.hora);
    m_local->setVisible(exige.local);
}

CamposTarefa TFrmInfTarefa::campos() const
{
    // Only the codes are collected, without their display texts. The additional information is not
    // part of this either.
    return {.tipo = {m_tipo->codigo()},
            .exige = m_exige,
            .prazo = m_prazo->prazo(),
            .responsavel = {m_responsavel->codigo()},
            .solicitante = {m_solicitante->codigo()},
            .juizo = {m_juizo->codigo()},
            .origem = {m_origem->codigo()},
            .descricao = quebrasCrLf(m_descricao->toPlainText())};
}

// Stops at the first problem, so the user gets one message at a time, on the field concerned.
bool TFrmInfTarefa::verificaCampos()
{
    const Prazo prazo = m_prazo->prazo();
    // A time is demanded only when the type asks for one; otherwise a valid day is enough.
    if (!prazo.dia.isValid() || (m_exige.hora && !prazo.hora.isValid()))
        return recusa(m_prazo, "Informe uma Data Limite Valida!");
    if (exigePrazoFuturo(m_pedido.tela, m_pedido.tarefa)
        && prazoRetroativo(prazo, m_dataEdita, QDateTime::currentDateTime()))
        return recusa(m_prazo, "Informe uma data futura para o prazo!");

    const auto informado = [this](search::LookupField* campo, const char* texto) {
        // Zero and negative codes both count as not filled in.
        return campo->codigo() > 0 || recusa(campo, texto);
    };
    // The && chain keeps the order of the questions and ends at the first refusal. The place is
    // asked for only when the type requires it, which is also when its field is visible.
    return informado(m_tipo, "Tp. de tarefa não informado.")
        && informado(m_responsavel, "Insira o Responsvel pela Tarefa!")
        && informado(m_solicitante, "Insira o Solicitante da Tarefa!")
        && (!m_exige.local || informado(m_juizo, "Insira O Local da Tarefa!"));
}

// Must run before grava(), which reads m_campos and no widget.
void TFrmInfTarefa::colhe()
{
    m_campos = campos();
}

int TFrmInfTarefa::grava(db::Connection& db)
{
    // The second set of columns comes from the request and not from the form, so nothing typed
    // here alters it.
    return gravaLinha(db, colunasDe(m_campos), colunasDaInclusao(m_pedido.tarefa));
}

void TFrmInfTarefa::salvou()
{
    // Takes the code from codigo(), because the one in m_pedido is still 0 for a task that was
    // opened as new. The parent and folder are those of the request.
    m_pedido.salvou({codigo(), m_pedido.tarefa.codPai, m_pedido.tarefa.codPasta});
}

} // namespace quorvan::tasks
