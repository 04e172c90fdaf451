/*
 * Edits one financial entry of a case, new or stored, including a fee measured by the stopwatch.
 * The type decides the nature, and the nature decides which panel of m_paineis shows; m_natureza
 * is the key to that panel throughout. mostraEdicao() fills the window from a load, and
 * mostraTipo() changes it when the user picks another type. On saving, verificaCampos() and
 * verificaPainel() check the fields and gather them in m_campos, which grava() then writes, so
 * grava() relies on a check that has passed.
 */
#include "caseentries/editor.h"

#include "caseentries/rules.h"
#include "caseentries/stopwatch.h"
#include "records/numberlist.h"
#include "records/originfield.h"
#include "search/lookupfield.h"
#include "shared/formats.h"
#include "shared/text.h"
#include "ui/inputs/dateedits.h"
#include "ui/inputs/memo.h"
#include "ui/inputs/numberedits.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>

namespace quorvan::caseentries {

using attachments::Acao;

namespace {

// A code of 0 stands for an entry that is not stored yet, here and in the rest of the editor.
QString titulo(const TFrmInfLancamento::Pedido& pedido)
{
    return pedido.codLancamento == 0 ? "Cadastro de Lançamento" : "Edição de Lançamento";
}

// Selects the item whose data is the code. seNenhum is a position, not a code: it is taken when no
// item has that code, and -1 leaves the list without a choice.
void selecionaNumero(QComboBox* lista, int codigo, int seNenhum)
{
    const int achado = lista->findData(codigo);
    lista->setCurrentIndex(achado >= 0 ? achado : seNenhum);
}

} // namespace

// Only the placeholder is put into m_paineis here; the panels of the natures come later. m_evento
// is null until createRoteiros() makes it, so the fields have to be created before a load or a
// routine's tab can reach it.
TFrmInfLancamento::TFrmInfLancamento(const Pedido& pedido)
    : RecordEditor({.objectName = "FrmInfLancamento",
                    .topico = topicoLancamento,
                    .topicoGravacao = "Cad. LCTO",
                    .secao = "Lançamento",
                    .perguntaFechar = "Deseja Fechar esta janela de Lançameto?",
                    .topicoFechar = "Lançameto",
                    .tabela = tabelaLancamento,
                    .legendas = {{"Dt_Lancamento", "Dt. do Lançamento"},
                                 {"Cod_TpLancamento", "Tipo de Lançamento"},
                                 {"Cod_Cliente", "Cliente"},
                                 {"Cod_OutroNumero", "Nº do Processo"},
                                 {"Cod_OutroNumeroCliente", "Nº do Cliente"},
                                 {"Cod_RoteiroFin", "Roteiro"},
                                 {"Cod_TpAndamentoEvento", "Tp. Andamento"},
                                 {"Vlr_Lancamento", "Valor"},
                                 {"Cod_UserLancamento", "Solicitante"},
                                 {"Cod_ParteFin", "Favorecido"},
                                 {"Descricao", "Descrição"},
                                 {"Cod_TpGuiaRecolhimento", "Guia de Recolhimento"},
                                 {"Codigo_Recolhimento", "Codigo Recolhimento"},
                                 {"Cod_AndamentoCriacao", "Andamento Origem"}},
                    .codigo = pedido.codLancamento,
                    .codPasta = pedido.codPasta,
                    .infoAdicionalSoComTexto = true})
    , m_pedido(pedido)
    , m_data(new ui::DateEdit("EdtDtLCTO"))
    , m_tipo(lookup("BtnEdtTpLCTO", search::BuscaRapida("db_LAncamento.cod_TpLancamento"), "Tipo de Lançamento"))
    , m_cliente(lookup("BtnEdtCliente", search::BuscaRapida("db_lancamento.cod_Cliente"), "Cliente"))
    , m_numero(records::listaDeNumeros("CmbNProcesso"))
    , m_numeroCliente(records::listaDeNumeros("CmbNcliente"))
    , m_grupos(ui::named<QTabBar>("PnlGrupoTabela"))
    , m_evento(nullptr)
    , m_tpAndamento(lookup("BtnEdtTpAndamento",
                           search::pesquisaRapidaPastaUserArgumento("FN_PROC_Pesquisa_TpAndamento"), "Tp. Andamento",
                           true, false))
    , m_paineis(ui::named<QStackedWidget>("PnlNatureza", fieldsParent()))
    , m_load(ui::label("PnlLoad", "Nenhum Tipo de Lançamento Pesquisado", "placeholder"))
    , m_extras(createExtras("Tb_TpLancamento", fieldform::InfoAdicionalPanel::Formato::Normal, {.escapeLimpa = true}))
{
    setTitle(titulo(pedido));
    m_grupos->setExpanding(false);
    m_grupos->setDrawBase(false);
    m_load->setAlignment(Qt::AlignCenter);
    m_load->setMinimumHeight(120);
    m_paineis->addWidget(m_load);

    createArquivos();
    setFields(createFields());
    resize(720, 820);

    connect(m_tipo, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { verificaTpLancamento(escolha.codigo); });
    connect(m_grupos, &QTabBar::currentChanged, this, &TFrmInfLancamento::alteraGrupoSelecionado);
    // A click on the tab that is already current emits no currentChanged, yet it must still apply
    // the rule of alteraGrupoSelecionado(), which is wider than the one used while loading.
    connect(m_grupos, &QTabBar::tabBarClicked, this, &TFrmInfLancamento::alteraGrupoSelecionado);

    const int codTipo = pedido.cronometro ? pedido.cronometro->codTipo : 0;
    // The stopwatch's fee asks for the numbers under the table's name with a trailing blank, as it always has.
    const QString tabelaNumeros = pedido.cronometro ? tabelaLancamento.nome + ' ' : tabelaLancamento.nome;
    load([codPasta = pedido.codPasta, codLancamento = pedido.codLancamento, codTipo, tabelaNumeros](
             db::Connection& db) { return leLancamento(db, codPasta, codLancamento, codTipo, tabelaNumeros); },
         [this](const EdicaoLancamento& edicao) { mostraEdicao(edicao); });
}

// With comRegistro the search is also told the code of this entry, otherwise 0. Without
// marcaNaoEncontrado the field's text for a failed search is cleared.
search::LookupField* TFrmInfLancamento::lookup(const QString& objectName, const search::Fonte& fonte,
                                               const QString& caption, bool comRegistro, bool marcaNaoEncontrado)
{
    // A function rather than a value, so that the case and the entry's code are those of the
    // moment it is called, not those at construction.
    const auto contexto = [this, comRegistro] {
        return search::Contexto{.codPasta = caso().codPasta,
                                .codCarteira = caso().codCarteira,
                                .codAtual = comRegistro ? codigo() : 0,
                                .codModulo = 1};
    };
    // The typed text is searched trimmed, and so put back.
    search::LookupField::Options options{.fonte = fonte,
                                         .contexto = contexto,
                                         .tpBusca = caption,
                                         .aparaBuscaRapida = true,
                                         .escape = search::LookupField::Escape::Limpa};
    if (!marcaNaoEncontrado)
        options.naoEncontrado.clear();
    return new search::LookupField(objectName, options);
}

// The visibility of m_evento is more than looks: esperaEvento() reads it on saving to decide
// whether an event type is required. It starts hidden, so none is required until a routine asks
// for one.
QWidget* TFrmInfLancamento::createRoteiros()
{
    auto* roteiros = ui::named<QWidget>("PnlRoteiro", fieldsParent());
    m_evento = ui::panelIn(roteiros);
    m_evento->setLayout(ui::row({{ui::captioned("Tp. Andamento ", m_tpAndamento), 1}}, gap));
    m_evento->setObjectName("PnlRoteiroAndamento");
    m_evento->hide();
    roteiros->setLayout(ui::column({ui::captioned("Roteiro", m_grupos), m_evento}, gap));
    return roteiros;
}

QLayout* TFrmInfLancamento::createFields()
{
    return ui::column(
        {ui::row({ui::captioned("Dt. do Lançamento", m_data), {ui::captioned("Tipo de Lançamento", m_tipo), 1}}, gap),
         ui::row({{ui::captioned("Cliente", m_cliente), 1}}, gap),
         ui::row({{ui::captioned("Nº do Processo", m_numero), 1}, {ui::captioned("Nº do Cliente", m_numeroCliente), 1}},
                 gap),
         createRoteiros(),
         {m_paineis, 1},
         m_extras},
        gap);
}

void TFrmInfLancamento::createArquivos()
{
    // Read when called, since the type can change while the window is open.
    const auto origem = [this] {
        return files::Origem{tabelaLancamento.nome, codigo(), m_codTipo, m_tipo->argumento(), "Proc"};
    };
    const auto precondicao = [this](Acao acao) {
        // The type goes into the origin of the files, so adding or dropping one needs both its
        // code and its text. The other actions pass.
        if ((acao == Acao::Adicionar || acao == Acao::Soltar) && (m_codTipo < 1 || m_tipo->argumento().isEmpty()))
            return recusa(m_tipo, "Antes de inserir o arquivo informe um tipo de lançamento!");
        return true;
    };
    addArquivos({.origem = origem,
                 .precondicao = precondicao,
                 .direitos = {{Acao::Renomear, {{Regra::RemoverArquivo, attachments::Direito::Chave::Arquivo}}}},
                 .principal = guiaDoLancamento()});
}

// Fills the whole window and also serves a reload, so everything is first brought back to empty.
// The panel of the nature must be chosen before the origin and the requester are loaded, as
// painel() follows m_natureza.
void TFrmInfLancamento::mostraEdicao(const EdicaoLancamento& edicao)
{
    // A reload shows the stored type; a choice still being read would put another's defaults over it.
    m_tipoLido.cancel();
    // Raised by verificaTpLancamento(), whose read has just been cancelled; saving would otherwise
    // stay blocked.
    setLendo(false);
    const Padrao& padrao = edicao.padrao;
    // Kept for later changes of type, when mostraNatureza() offers this name in a panel that has
    // no requester.
    m_solicitante = edicao.usuario ? edicao.usuario->nome : QString();
    records::mostraNumeros(m_numero, edicao.numeros);
    records::mostraNumeros(m_numeroCliente, edicao.numerosCliente);
    // A stored entry whose numbers are no longer the case's shows no process number, and the first client number.
    const bool editando = codigo() != 0;
    selecionaNumero(m_numero, padrao.codNumero, !editando && m_numero->count() > 0 ? 0 : -1);
    selecionaNumero(m_numeroCliente, padrao.codNumeroCliente, editando && m_numeroCliente->count() > 0 ? 0 : -1);
    // A new entry of a case whose only client number is "N/A" takes it.
    if (!editando && m_numeroCliente->currentIndex() < 0 && m_numeroCliente->count() == 1
        && m_numeroCliente->itemText(0).trimmed() == "N/A")
        m_numeroCliente->setCurrentIndex(0);

    m_data->setValue(padrao.data.isValid() ? padrao.data : QDate::currentDate());
    m_cliente->load(padrao.codCliente, padrao.cliente);
    m_codTipo = padrao.codTipo;
    m_codNatureza = padrao.codNatureza;
    m_tipo->load(padrao.codTipo, padrao.tipo);
    // Makes the next mostraNatureza() see a change of nature, so that a reload with the same
    // nature fills its panel again.
    m_natureza = Natureza::Nenhuma;
    // Each panel that exists is emptied, not just the one on show, or a later change of type could
    // bring back values from before the reload.
    for (Painel& painel : m_porNatureza) {
        if (!painel.widget)
            continue;
        painel.valor->setValue({});
        painel.origem->load();
        painel.solicitante->load();
        painel.descricao->clear();
    }
    if (m_guia) {
        m_guia->load();
        m_codigoRecolhimento->clear();
    }
    if (m_favorecido)
        m_favorecido->load();
    m_paineis->setCurrentWidget(m_load);

    mostraRoteiros(edicao.roteiros, padrao.codRoteiro);
    m_tpAndamento->load(padrao.codTpAndamento, padrao.tpAndamento);
    if (m_pedido.cronometro) {
        const Cronometro& cronometro = *m_pedido.cronometro;
        // The stopwatch's entry is made a fee by the hour whatever the type's defaults say.
        // Nothing is filled from those defaults, because the hours and the rate come from the
        // stopwatch.
        Padrao doCronometro = padrao;
        doCronometro.natureza = Natureza::Honorario;
        doCronometro.porHora = true;
        mostraNatureza(doCronometro, false);
        // Blocked so that the total is calculated once, with the three values in place, and not
        // from a mixture of old and new ones.
        const QSignalBlocker horas(m_horas), minutos(m_minutos), valor(m_vlrHora);
        // The hours and minutes as the stopwatch's time shows them, with two digits at least.
        m_horas->setText(QString("%1").arg(cronometro.horas, 2, 10, QChar('0')));
        m_minutos->setText(QString("%1").arg(cronometro.minutos, 2, 10, QChar('0')));
        m_vlrHora->setValue(cronometro.valorHora);
        calculaHonorario();
        // No type was loaded, so the one the stopwatch was started with is at least shown.
        if (m_codTipo == 0)
            m_tipo->load(cronometro.codTipo, cronometro.tipo);
    } else if (padrao.natureza != Natureza::Nenhuma) {
        mostraNatureza(padrao, true);
    }
    // Replaces what mostraNatureza() may have proposed. A stored entry keeps its own requester; a
    // new one gets the current user, with the code and not just the name.
    if (Painel* atual = painel()) {
        atual->origem->load(edicao.origem.codigo, edicao.origem.nome);
        if (m_pedido.codLancamento != 0)
            atual->solicitante->load(padrao.codSolicitante, padrao.solicitante);
        else if (edicao.usuario)
            atual->solicitante->load(edicao.usuario->codigo, edicao.usuario->nome);
    }
    loadExtras(m_codTipo, edicao.infoAdicional);
    m_data->setFocus();
}

// Rebuilds the tabs so that the position of each is its position in m_roteiros. A codGuardado of 0
// means that no routine is stored.
void TFrmInfLancamento::mostraRoteiros(const QList<Roteiro>& roteiros, int codGuardado)
{
    // Removing and adding tabs moves the current one. Unblocked, alteraGrupoSelecionado() would
    // run with tabs and m_roteiros out of step.
    const QSignalBlocker bloqueio(m_grupos);
    while (m_grupos->count() > 0)
        m_grupos->removeTab(0);
    m_roteiros = roteiros;
    for (const Roteiro& roteiro : roteiros)
        m_grupos->addTab(roteiro.nome);
    const qsizetype escolhido = roteiroProposto(roteiros, codGuardado);
    m_grupos->setCurrentIndex(int(escolhido));
    m_grupos->setVisible(!roteiros.isEmpty());
    // As it loads, only the waiting routine itself asks for the event; a click, any routine that names one.
    m_evento->setVisible(escolhido >= 0 && escolhido < roteiros.size()
                         && roteiros[escolhido].nome == "AGUARDAR EVENTO");
}

// Any routine with "EVENTO" in its name, in capitals, asks for the event type. An index outside
// the list hides the field.
void TFrmInfLancamento::alteraGrupoSelecionado(int index)
{
    m_evento->setVisible(index >= 0 && index < m_roteiros.size() && m_roteiros[index].nome.contains("EVENTO"));
}

void TFrmInfLancamento::verificaTpLancamento(int codTipo)
{
    // The type chosen last wins; until its answer comes nothing is saved.
    setLendo(true);
    m_tipoLido.start(
        [codPasta = caso().codPasta, codTipo](db::Connection& db) { return leTipo(db, codPasta, 0, codTipo); },
        [this, codTipo](const Tipo& tipo) {
            setLendo(false);
            mostraTipo(codTipo, tipo);
        },
        [this](const QString& error) {
            // m_codTipo still holds the previous type here, so verificaCampos() refuses the newly
            // chosen one because the two codes differ.
            setLendo(false);
            messages::error(topicoLancamento, error);
        });
}

void TFrmInfLancamento::mostraTipo(int codTipo, const Tipo& tipo)
{
    // Without defaults the window stays on the previous type, and saving is refused in the same
    // way as after a failed read.
    if (!tipo.padrao)
        return;
    m_codTipo = codTipo;
    m_codNatureza = tipo.padrao->codNatureza;
    // A change of type starts its routine anew; the previous type's never stays. The fee that the stopwatch measured
    // keeps its hours, value and total.
    mostraRoteiros(tipo.roteiros, 0);
    // False for a stopwatch entry, which then changes only between the fixed and the hourly
    // fields.
    mostraNatureza(*tipo.padrao, !m_pedido.cronometro);
    m_extras->verificaInfoAdicional(codTipo);
    scrollToTop();
}

// Shows the panel of the new nature. With preenche a change of nature fills it from the defaults;
// under the same nature the value and the texts already typed stay, except that a fee is always
// filled anew. Going from an expense to another expense type therefore keeps the amount, while
// going from an expense to a cost takes the cost type's own.
void TFrmInfLancamento::mostraNatureza(const Padrao& padrao, bool preenche)
{
    const Natureza anterior = m_natureza;
    // painel() answers by m_natureza, so it is asked once before and once after the change.
    Painel* antes = painel();
    m_natureza = padrao.natureza;
    Painel* agora = painel();
    if (!agora) {
        m_paineis->setCurrentWidget(m_load);
        return;
    }
    m_paineis->setCurrentWidget(agora->widget);
    if (anterior != m_natureza) {
        // The origin and the requester go along to the other panel; what belongs to the nature comes from the type.
        if (antes && agora->origem->codigo() == 0)
            agora->origem->load(antes->origem->codigo(), antes->origem->text());
        if (antes && agora->solicitante->argumento().isEmpty())
            agora->solicitante->load(antes->solicitante->codigo(), antes->solicitante->text());
        if (preenche) {
            agora->valor->setValue(padrao.valor ? db::Value(*padrao.valor) : db::Value());
            agora->descricao->setPlainText(padrao.descricao);
            if (m_natureza == Natureza::Custa) {
                m_guia->load(padrao.codGuia, padrao.guia);
                m_codigoRecolhimento->setText(padrao.codigoRecolhimento);
            }
            if (m_natureza == Natureza::Despesa)
                m_favorecido->load(padrao.codFavorecido, padrao.favorecido);
        }
        // Only the name is known here, so the code is 0 and verificaPainel() leaves it to
        // resolve() to find one.
        if (agora->solicitante->argumento().isEmpty() && !m_solicitante.isEmpty())
            agora->solicitante->load(0, m_solicitante);
    }
    if (m_natureza == Natureza::Honorario && preenche)
        mostraHonorario(padrao);
    else if (m_natureza == Natureza::Honorario) {
        // Hours, rate and total stay untouched; just the group that fits the type is shown.
        m_valorFixo->setVisible(!padrao.porHora);
        m_valorHora->setVisible(padrao.porHora);
    }
}

void TFrmInfLancamento::mostraHonorario(const Padrao& padrao)
{
    m_valorFixo->setVisible(!padrao.porHora);
    m_valorHora->setVisible(padrao.porHora);
    if (!padrao.porHora) {
        painel()->valor->setValue(padrao.valor ? db::Value(*padrao.valor) : db::Value());
        return;
    }
    // Unblocked, setting a factor would calculate the total again and lose the stored one.
    const QSignalBlocker horas(m_horas), minutos(m_minutos), valor(m_vlrHora);
    m_horas->setValue(padrao.horas);
    m_minutos->setValue(padrao.minutos);
    m_vlrHora->setValue(padrao.valorHora ? db::Value(*padrao.valorHora) : db::Value());
    // A stored total stays as it was stored until one of its factors changes.
    if (padrao.valor && !padrao.valor->isZero())
        m_total->setValue(*padrao.valor);
    else
        calculaHonorario();
}

// Works the total out from hours, minutes and rate. Empty hours or minutes become "00" and an
// empty rate counts as zero. A factor that cannot be read, or a product that overflows, empties
// the total, and verificaPainel() then refuses to save.
void TFrmInfLancamento::calculaHonorario()
{
    for (ui::IntegerEdit* edit : {m_minutos, m_horas}) {
        if (edit->text().isEmpty()) {
            // Writing "00" would otherwise start this calculation again from within itself.
            const QSignalBlocker blocker(edit);
            edit->setText("00");
            if (edit->hasFocus()) // What is typed next takes its place.
                edit->selectAll();
        }
    }
    const std::optional<qint64> horas = m_horas->isEmpty() ? 0 : m_horas->integer();
    const std::optional<qint64> minutos = m_minutos->isEmpty() ? 0 : m_minutos->integer();
    const std::optional<db::Decimal> valor = m_vlrHora->isEmpty() ? db::Decimal() : m_vlrHora->decimal();
    // The limit keeps the conversions to int below in range: 100000 hours are still calculated,
    // 100001 empty the total.
    if (!horas || !minutos || !valor || *horas > 100000 || *minutos > 100000)
        return m_total->setValue({});
    try {
        m_total->setValue(totalDoHonorario(int(*horas), int(*minutos), *valor));
    } catch (const std::overflow_error&) {
        m_total->setValue({});
    }
}

TFrmInfLancamento::Painel* TFrmInfLancamento::painel()
{
    return m_natureza == Natureza::Nenhuma ? nullptr : &painelDe(m_natureza);
}

bool TFrmInfLancamento::porHora() const
{
    // isVisibleTo() asks whether the group would show within m_paineis, so the answer does not
    // depend on the window being on screen. m_valorHora is null until the fee's panel exists.
    return m_natureza == Natureza::Honorario && m_valorHora && m_valorHora->isVisibleTo(m_paineis);
}

std::optional<Roteiro> TFrmInfLancamento::roteiro() const
{
    const int index = m_grupos->currentIndex();
    return index >= 0 && index < m_roteiros.size() ? std::optional(m_roteiros[index]) : std::nullopt;
}

// Relative to this window, so that it also holds while the window itself is hidden.
bool TFrmInfLancamento::esperaEvento() const
{
    return m_evento->isVisibleTo(this);
}

// Checks the fields from top to bottom and stops at the first that fails, having told the user.
// What passes is gathered in m_campos.
bool TFrmInfLancamento::verificaCampos()
{
    // Some members are set only for certain natures or routines. Starting empty keeps a payee or
    // an event type from an earlier attempt out of the entry.
    m_campos = {};
    if (!m_data->date().isValid())
        return recusa(m_data, "Informe a Data do Lançamento!", topicoTarefa);
    if (m_tipo->argumento().isEmpty())
        return recusa(m_tipo, "Campo Tp. de Lançamento é obrigatório, Verifique!", topicoProcesso);
    // The field's code differs from m_codTipo when the text was changed or the type's defaults
    // never arrived. The panel would then belong to another type.
    if (m_codTipo < 1 || m_tipo->codigo() != m_codTipo || !painel())
        return recusa(m_tipo, "Informe um Tp. de Lançamento valido, Verifique!", topicoProcesso);
    if (m_cliente->argumento().isEmpty())
        return recusa(m_cliente, "Campo Cliente é obrigatório, Verifique!", topicoProcesso);
    const std::optional<int> cliente = m_cliente->resolve(topicoProcesso, "Informe um Cliente valido, Verifique!");
    if (!cliente)
        return false;
    Painel& atual = *painel();
    if (atual.origem->codigo() <= 0) {
        messages::warn({}, "Selecione um Andamento de origem para este lançamento!");
        return false;
    }
    if (esperaEvento()) {
        if (m_tpAndamento->argumento().isEmpty())
            return recusa(m_tpAndamento, "Insira um Tipo de Andamento p/ o Evento!", topicoAndamento);
        const std::optional<int> tpAndamento =
            m_tpAndamento->resolve(topicoAndamento, "Informe um Tipo de Andamento valido p/ o evento, Verifique!");
        if (!tpAndamento)
            return false;
        m_campos.codTpAndamento = *tpAndamento;
    }
    m_campos.natureza = m_natureza;
    m_campos.data = m_data->date();
    m_campos.codTipo = m_codTipo;
    m_campos.codCliente = *cliente;
    m_campos.codNumero = m_numero->currentIndex() <= 0 ? 0 : m_numero->currentData().toInt();
    // No choice and "N/A", in any case and with blanks around it, are both stored as 0.
    m_campos.codNumeroCliente =
        m_numeroCliente->currentIndex() < 0
                || m_numeroCliente->currentText().trimmed().compare("N/A", Qt::CaseInsensitive) == 0
            ? 0
            : m_numeroCliente->currentData().toInt();
    m_campos.roteiro = roteiro();
    m_campos.codOrigem = atual.origem->codigo();
    return verificaPainel(atual);
}

bool TFrmInfLancamento::verificaPainel(Painel& atual)
{
    // By the hour the amount is the calculated total; otherwise it is the panel's own value.
    ui::MoneyEdit* valor = porHora() ? m_total : atual.valor;
    if (porHora()) {
        for (ui::ValueEdit* edit : {static_cast<ui::ValueEdit*>(m_horas), static_cast<ui::ValueEdit*>(m_minutos),
                                    static_cast<ui::ValueEdit*>(m_vlrHora)}) {
            // Empty hours or minutes are accepted, as they count as zero, but an hourly fee needs
            // a rate.
            if (edit->isUnreadable() || (edit == m_vlrHora && edit->isEmpty()))
                return recusa(edit, recusaDoValor(m_natureza), {});
        }
    }
    // A fixed fee that does not read as a number, an emptied one among them, has a word of its own.
    if (m_natureza == Natureza::Honorario && !porHora() && (valor->isUnreadable() || valor->isEmpty()))
        return recusa(valor, "Insira um valor de Honorario valido!", {});
    const std::optional<db::Decimal> lido = valor->decimal();
    // The least amount is 1, not just above zero: 0.99 is refused and 1.00 passes. By the hour the
    // refusal points to the rate, since the total is only derived from it.
    if (!lido || *lido < db::Decimal(1))
        return recusa(porHora() ? static_cast<QWidget*>(m_vlrHora) : valor, recusaDoValor(m_natureza), {});
    m_campos.valor = *lido;

    static const QHash<Natureza, std::pair<QString, QString>> solicitante{
        {Natureza::Honorario, {"Insira o Solicitante do Honorario!", "Solicitante do Honorario Invalido, Verifique!"}},
        {Natureza::Reembolso, {"Insira o Solicitante de Reembolso!", "Solicitante do Reembolso Invalido, Verifique!"}},
        {Natureza::Despesa, {"Insira o Solicitante da Despesa!", "Solicitante da Despesa Invalido, Verifique!"}},
        {Natureza::Custa, {"Insira o Solicitante da Custa!", "Solicitante da Custa Invalido, Verifique!"}}};
    if (atual.solicitante->argumento().isEmpty())
        return recusa(atual.solicitante, solicitante[m_natureza].first, topicoTarefa);
    const std::optional<int> codSolicitante = atual.solicitante->resolve(topicoTarefa, solicitante[m_natureza].second);
    if (!codSolicitante)
        return false;
    m_campos.codSolicitante = *codSolicitante;

    // The payee and, further down, the guide belong to one nature each, and their fields are used
    // only under it.
    if (m_natureza == Natureza::Despesa) {
        if (m_favorecido->argumento().isEmpty())
            return recusa(m_favorecido, "Insira o Favorecido da Despesa!", topicoTarefa);
        const std::optional<int> favorecido =
            m_favorecido->resolve(topicoTarefa, "Informe um Favorecido valido, Verifique!");
        if (!favorecido)
            return false;
        m_campos.codFavorecido = *favorecido;
    }
    m_campos.descricao = limpaTexto(atual.descricao->toPlainText());
    if (m_natureza == Natureza::Custa) {
        const std::optional<int> guia = m_guia->resolve(topicoTarefa, "Guia da Custa Invalida, Verifique!");
        if (!guia)
            return false;
        m_campos.codGuia = *guia;
        // The code is stored as typed, blanks and all, once it holds something.
        const QString codigo = m_codigoRecolhimento->text();
        // " 12 " keeps its blanks, while a text of blanks alone becomes a null string.
        m_campos.codigoRecolhimento = limpaTexto(codigo).isEmpty() ? QString() : codigo;
    }
    return true;
}

// Adds the hours, minutes and rate of an hourly fee to the additional information as tags. The old
// tags are taken out first, so that saving twice does not double them and a change to a fixed fee
// leaves none behind.
db::Value TFrmInfLancamento::infoAdicional() const
{
    const db::Value campos = RecordEditor::infoAdicional();
    QString texto = semTagsDoHonorario(campos.isNull() ? QString() : campos.toString());
    if (porHora()) {
        texto += tagsDoHonorario(m_horas->text(), m_minutos->text(),
                                 formatMoney(m_vlrHora->decimal().value_or(db::Decimal())));
    }
    return db::textOrNull(limpaTexto(texto)); // A memo's line breaks stay.
}

// Takes its values from m_campos and not from the fields, so verificaCampos() must have succeeded
// just before.
int TFrmInfLancamento::grava(db::Connection& db)
{
    return gravaLinha(db, colunasDe(m_campos), {{"Cod_Pasta", caso().codPasta}});
}

void TFrmInfLancamento::salvou()
{
    auto& context = records::CaseContext::current();
    // The user may have gone on to another case while this window was open; that case's selection
    // must not be pointed at this entry.
    if (context.caso() && context.caso()->codPasta == caso().codPasta) {
        context.abas().selecao.natureza = m_codNatureza;
        context.abas().selecao.lancamento = codigo();
    }
    if (m_pedido.cronometro)
        TFrmCronometroHonorario::registrado();
    context.verificaFrameInformacao();
}

} // namespace quorvan::caseentries
