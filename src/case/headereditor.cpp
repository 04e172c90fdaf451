/*
 * Lets the user edit a case's header and saves it in one transaction. The window loads a snapshot
 * of the record together with the header, and saving is possible only once both are there. A save
 * runs in steps: camposBusca turns the lookup fields into keys, readCabecalho gathers the rest of
 * the input, and gravaProcesso compares the snapshot with the database and writes. Each step can
 * stop the chain and leave the input in place. The table in buscas() ties the lookups together:
 * its order is also that of m_lookups and of the key lists passed between the steps.
 */
#include "case/headereditor.h"

#include "records/casecontext.h"
#include "search/lookupfield.h"
#include "search/queries.h"
#include "shared/formats.h"
#include "shared/runner.h"
#include "shared/text.h"
#include "ui/commandbar.h"
#include "ui/inputs/dateedits.h"
#include "ui/inputs/memo.h"
#include "ui/inputs/numberedits.h"
#include "ui/inputs/textdrop.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QScrollArea>

namespace quorvan::cases {

namespace {

constexpr auto topico = "Edição de Processo";

RecordKey chaveDoProcesso(int codPasta)
{
    return {"Db_Processo", "Cod_Pasta", codPasta};
}

} // namespace

// One lookup field of the header. The member pointer names the Escolha it fills, so loading,
// reading and resolving can loop over the table instead of naming each field.
struct TFrmProcInfProcesso::Busca {
    search::Escolha Cabecalho::*campo;
    QString objectName;
    QString caption;
    QString coluna;
    search::Fonte conferencia; ///< What a typed text is checked against.
    QString recusa;
};

// The carteira stands first so that it is resolved before the fields that are checked against it.
// The list is static because the lookups keep references to its entries for as long as they live.
const QList<TFrmProcInfProcesso::Busca>& TFrmProcInfProcesso::buscas()
{
    using search::pesquisaRapidaDaCarteira;
    static const QList<Busca> buscas = {
        {&Cabecalho::carteira, "BtnEdtCarteira", "Carteira", "Cod_Carteira",
         search::pesquisaRapidaDoUsuario("FN_PROC_Pesquisa_Carteira"), "Informe uma carteira válida."},
        {&Cabecalho::fase, "BtnEdtFase", "Fase", "Cod_fase", search::fases(),
         "Fase incompativel com a carteira selecionada."},
        {&Cabecalho::juizo, "BtnEdtJuizo", "Juizo", "Cod_Juizo", pesquisaRapidaDaCarteira("FN_PROC_Pesquisa_Juizo"),
         "Juizo incompativel com a carteira selecionada."},
        {&Cabecalho::cliente, "BtnEdtCliente", "Cliente", "Cod_Cliente",
         pesquisaRapidaDaCarteira("FN_PROC_Pesquisa_Cliente"), "Cliente incompativel com a carteira selecionada."},
        {&Cabecalho::acao, "BtnEdtAcao", "Ação", "Cod_Acao", pesquisaRapidaDaCarteira("FN_PROC_Pesquisa_Acao"),
         "Ação incompativel com a carteira selecionada."},
        {&Cabecalho::assunto, "BtnEdtAssunto", "Assunto", "Cod_TPAssunto",
         pesquisaRapidaDaCarteira("FN_PROC_Pesquisa_Assunto"), "Assunto incompativel com a carteira selecionada."},
        {&Cabecalho::origem, "BtnEdtOrigem", "Origem", "Cod_Origem",
         search::pesquisaRapidaSemPasta("FN_PROC_Pesquisa_Origem"), "Origem do processo inválido."},
    };
    return buscas;
}

TFrmProcInfProcesso::TFrmProcInfProcesso(EditaProcesso pedido)
    : Window("FrmProcInfProcesso")
    , m_pedido(std::move(pedido))
    , m_codigoPasta(ui::named<QLineEdit>("EdtCodigoPasta"))
    , m_identificacao(ui::memo("MmIdentificacao"))
    , m_numero(new ui::ButtonEdit("BtnEdtNProcesso", "history", "Exportar como numero antigo do Processo!"))
    , m_link(ui::named<QLineEdit>("EdtNLink"))
    , m_avisoNumero(ui::label("LblNumeroAntigo", {}, "muted"))
    , m_descricao(ui::memo("MmDescricao"))
    , m_valorCausa(new ui::MoneyEdit("EdtValorCausa"))
    , m_dtCadastro(ui::label("LblDtCadastro"))
    , m_dtEntrada(new ui::DateEdit("MskDtEntrada"))
    , m_dtInicio(new ui::DateEdit("MskDtInicio"))
    , m_dtFato(new ui::DateEdit("MskDtFato"))
{
    setTitle("Edição de Processo", "Processo - Edição");
    // Must come before createFields(), which places the lookups, and must append in table order,
    // on which lookup() relies.
    for (const Busca& busca : buscas())
        m_lookups.append(createLookup(busca));

    auto* scroll = ui::named<QScrollArea>("ScrollProcesso");
    scroll->setWidget(ui::panel(createFields(), "panel"));
    scroll->setWidgetResizable(true);
    ui::registraDropTexto(scroll);
    m_avisoNumero->hide();
    m_valorCausa->setBareWhileEditing(true);
    // The dates take digits alone, their separators come by themselves, and Backspace is discarded too.
    for (ui::DateEdit* data : {m_dtEntrada, m_dtInicio, m_dtFato}) {
        data->filterKeys({});
        data->setDiscardsBackspace(true);
    }
    m_state = new ui::StatePane("PnlEstado", scroll);

    auto* commands = new ui::CommandBar("PnlComandos");
    m_salvar = commands->addCommand("BtnSalvar", "save", "Salvar", [this] { salvarProcesso(); });
    setBody(ui::column({{m_state, 1}, commands}, 0));
    resize(720, 660);

    // textEdited comes from the user's typing and not from setText, so filling the field by code
    // does not count as typed.
    connect(lookup(&Cabecalho::carteira), &QLineEdit::textEdited, this, [this] { m_carteiraDigitada = true; });
    connect(m_numero, &ui::ButtonEdit::buttonClicked, this, &TFrmProcInfProcesso::exportaNumero);
    // textChanged, unlike textEdited, also fires when code sets or clears the text, so the button
    // follows a load and an export as well. It does not fire for the empty text at the start,
    // hence the explicit disabling below.
    connect(m_numero, &QLineEdit::textChanged, this,
            [this](const QString& numero) { m_numero->button()->setEnabled(!numero.trimmed().isEmpty()); });
    m_numero->button()->setEnabled(false);
    buscaDados();
}

// The context is a function rather than a value, so each search sees the keys the other fields
// hold at that moment. Capturing busca by reference relies on the caller passing an entry of the
// static table.
search::LookupField* TFrmProcInfProcesso::createLookup(const Busca& busca)
{
    return new search::LookupField(busca.objectName, {.fonte = search::BuscaRapida("Db_Processo." + busca.coluna),
                                                      .contexto = [this, &busca] { return contexto(busca); },
                                                      .tpBusca = busca.caption});
}

search::Contexto TFrmProcInfProcesso::contexto(const Busca& busca) const
{
    // Pairs a column with the key its field holds now, and with the message for when that key is
    // missing.
    const auto coluna = [this](const QString& nome, search::Escolha Cabecalho::*campo, const QString& seFaltar) {
        return search::Coluna{nome, db::keyOrNull(lookup(campo)->codigo()), seFaltar};
    };
    search::Contexto contexto{.codPasta = m_pedido.codPasta,
                              .codModulo = static_cast<int>(m_pedido.modulo),
                              .colunas = {coluna("Cod_Fase", &Cabecalho::fase, "Fase não informada"),
                                          coluna("Cod_Juizo", &Cabecalho::juizo, "Juizo não informado"),
                                          coluna("Cod_Cliente", &Cabecalho::cliente, "Cliente não informado"),
                                          coluna("Cod_Acao", &Cabecalho::acao, "Ação não informada"),
                                          coluna("Cod_Assunto", &Cabecalho::assunto, "Assunto não informado"),
                                          coluna("Cod_Origem", &Cabecalho::origem, "Origem não informado")},
                              .exigencia = search::Contexto::Exigencia::PrimeiraPalavra};
    // The carteira's own search is not narrowed by the carteira already chosen, or the user could
    // hardly move to another. The other fields get it both as codCarteira and as the first column:
    // with key 5 chosen, a search for a Juizo carries 5 in both places.
    if (busca.campo != &Cabecalho::carteira) {
        contexto.codCarteira = lookup(&Cabecalho::carteira)->codigo();
        contexto.colunas.prepend(coluna("Cod_Carteira", &Cabecalho::carteira, "Carteira não informada"));
    }
    return contexto;
}

// Finds the entry's place in the table and takes the lookup at the same place: juizo is the third
// entry, so m_lookups[2]. The member must be in the table, as a miss would index past the end.
search::LookupField* TFrmProcInfProcesso::lookup(search::Escolha Cabecalho::*campo) const
{
    return m_lookups[std::ranges::find(buscas(), campo, &Busca::campo) - buscas().begin()];
}

QLayout* TFrmProcInfProcesso::createFields()
{
    const auto field = [](const QString& caption, QWidget* input) {
        return ui::Item(ui::captioned(caption, input), 1);
    };
    // The caption comes from the lookup's own options, where createLookup put it, so label and
    // search share one wording.
    const auto choice = [&](search::Escolha Cabecalho::*campo) {
        return field(lookup(campo)->options().tpBusca, lookup(campo));
    };
    constexpr int gap = 12;
    m_identificacao->setFixedHeight(54);
    return ui::column(
        {
            ui::row({field("Codigo pasta", m_codigoPasta), choice(&Cabecalho::carteira), choice(&Cabecalho::fase)},
                    gap),
            ui::captioned("Identificação", m_identificacao),
            ui::row({field("Numero do processo", m_numero), field("Link numero do processo", m_link)}, gap),
            m_avisoNumero,
            ui::row({choice(&Cabecalho::juizo), choice(&Cabecalho::cliente)}, gap),
            ui::row({choice(&Cabecalho::acao), choice(&Cabecalho::assunto), choice(&Cabecalho::origem)}, gap),
            {ui::captionedWithTidy("Descrição", m_descricao), 1},
            ui::row({field("Valor da causa", m_valorCausa), ui::captioned("Dt. Cadastro", m_dtCadastro),
                     ui::captioned("Dt. Entrada", m_dtEntrada), ui::captioned("Dt. Inicio", m_dtInicio),
                     ui::captioned("Dt. do Fato", m_dtFato)},
                    gap),
        },
        gap, ui::margin);
}

TFrmProcInfProcesso::~TFrmProcInfProcesso()
{
    // Deleted as the program ends, with no wait for the save after the close: the statements that run use the
    // window's record. They tell the user nothing.
    if (m_gravacao.isWorking()) {
        const messages::Silence silence;
        m_gravacao.waitForWork();
    }
}

void TFrmProcInfProcesso::afterItsWork(std::function<void()> step)
{
    m_gravacao.drop();
    m_gravacao.afterWork(std::move(step));
}

bool TFrmProcInfProcesso::mayClose()
{
    if (m_gravando) // It closes once saved, or stays with its input.
        return false;
    return messages::confirmDiscard("Edição de processo", "Deseja Fechar esta janela de edição de processo?");
}

// Serves the first load and the reload after a conflict. Saving stays disabled until
// mostraCabecalho has filled the fields, and so also after a failed load, when there is no
// snapshot to compare with.
void TFrmProcInfProcesso::buscaDados()
{
    m_salvar->setEnabled(false);
    m_state->showLoading("Buscando Informação Aguarde");
    m_dados.start(
        [codPasta = m_pedido.codPasta](db::Connection& db) {
            // The snapshot is read before the header. If another station writes between the two
            // reads, the snapshot is the older one and the save reports a conflict, rather than
            // taking the change as already known.
            LoadedRecord lido = LoadedRecord::read(db, chaveDoProcesso(codPasta));
            return std::pair(std::move(lido), leCabecalho(db, codPasta));
        },
        [this](const std::pair<LoadedRecord, Cabecalho>& carga) {
            m_lido = carga.first;
            mostraCabecalho(carga.second);
        },
        [this](const QString& error) { m_state->showError(error); });
}

void TFrmProcInfProcesso::mostraCabecalho(const Cabecalho& cabecalho)
{
    for (const Busca& busca : buscas())
        lookup(busca.campo)->load((cabecalho.*busca.campo).codigo, (cabecalho.*busca.campo).texto);
    m_codigoPasta->setText(cabecalho.codigoPasta);
    // The memo works with LF breaks; readCabecalho turns them back into CRLF for the database.
    m_identificacao->setPlainText(quebrasLf(cabecalho.identificacao));
    m_numero->setText(cabecalho.numero);
    m_link->setText(cabecalho.link);
    m_descricao->setPlainText(quebrasLf(cabecalho.descricao));
    m_valorCausa->setValue(cabecalho.valorCausa);
    m_dtCadastro->setText(formatDate(cabecalho.dtCadastro));
    m_dtEntrada->setValue(cabecalho.dtEntrada);
    m_dtInicio->setValue(cabecalho.dtInicio);
    m_dtFato->setValue(cabecalho.dtFato);

    // Reset only after the fields are filled, so that a fresh load starts with no carteira typed,
    // also on a reload.
    m_carteiraDigitada = false;
    m_state->showContent();
    m_salvar->setEnabled(true);
    m_codigoPasta->setFocus();
}

// Only sets the number and link aside and empties their fields for the new ones; gravaProcesso
// inserts them later. A second export before the save replaces the first, as there is room for
// one.
void TFrmProcInfProcesso::exportaNumero()
{
    if (!messages::confirm(topico, "Deseja Incluir esse numero de processo, como numero antigo?\n"
                                   "Lembre-se, Essa ação só ira ocorrer ao Salvar!"))
        return;
    m_numeroAntigo = {limpaTexto(m_numero->text()), limpaTexto(m_link->text())};
    m_avisoNumero->setText(QString("Ao salvar, %1 será guardado como número antigo.").arg(m_numeroAntigo->numero));
    m_avisoNumero->show();
    m_numero->clear();
    m_link->clear();
    m_numero->setFocus();
}

// Expects one key per entry of buscas(), in that order. Only the keys of the choices are filled
// in, as their texts are not saved, and dtCadastro stays unset for the same reason. An unreadable
// amount falls back to a default Decimal, but checkReadable then has the last word and nullopt
// ends the save.
std::optional<Cabecalho> TFrmProcInfProcesso::readCabecalho(const QList<int>& codigos)
{
    Cabecalho cabecalho{.codigoPasta = limpaTexto(m_codigoPasta->text()),
                        .identificacao = quebrasCrLf(limpaTexto(m_identificacao->toPlainText())),
                        .numero = limpaTexto(m_numero->text()),
                        .link = limpaTexto(m_link->text()),
                        .descricao = quebrasCrLf(limpaTexto(m_descricao->toPlainText())),
                        .valorCausa = m_valorCausa->decimal().value_or(Decimal()),
                        .dtEntrada = m_dtEntrada->date(),
                        .dtInicio = m_dtInicio->date(),
                        .dtFato = m_dtFato->date()};
    // codigos[0] is the carteira's key, codigos[1] the fase's, and so on down the table.
    for (qsizetype i = 0; i < buscas().size(); ++i)
        (cabecalho.*buscas()[i].campo).codigo = codigos[i];
    if (!ui::checkReadable(this, topico))
        return std::nullopt;
    return cabecalho;
}

// Resolves the fields from i on and hands all the keys to depois. On entry codigos holds exactly i
// keys. A field that needs the database ends this call, and the answer continues it at the next
// field: if juizo, i = 2, must be searched, codigos holds two keys, the callback appends the third
// and calls again with i = 3. If a field fails, depois is not called.
void TFrmProcInfProcesso::camposBusca(qsizetype i, bool bitCarteira, QList<int> codigos,
                                      std::function<void(QList<int>)> depois)
{
    using Conferencia = search::LookupField::Conferencia;
    for (; i < buscas().size(); ++i) {
        const Busca& busca = buscas()[i];
        search::LookupField* campo = lookup(busca.campo);
        // Once the carteira may have changed, keys chosen under the old one may no longer fit, so
        // untouched fields are checked again too. The origem's source is not one bound to the
        // carteira, so it is checked only if typed.
        const Conferencia conferencia =
            bitCarteira && busca.campo != &Cabecalho::origem ? Conferencia::Sempre : Conferencia::SeDigitado;
        if (auto pesquisa = campo->buscaDoResolve(conferencia, busca.conferencia)) {
            // Locks the input while the search runs, so the text it was started with is still the
            // field's text when the answer comes.
            setGravando(true);
            return m_gravacao.start(
                std::move(pesquisa),
                [this, i, bitCarteira, codigos = std::move(codigos), depois = std::move(depois), conferencia,
                 texto = campo->argumento()](const search::Resultado& resultado) {
                    setGravando(false);
                    const Busca& busca = buscas()[i];
                    search::LookupField* campo = lookup(busca.campo);
                    // Hands the fetched rows to the field first, so that resolve can decide from
                    // them on the window's thread.
                    campo->antecipa(texto, std::make_shared<const search::Resultado>(resultado), busca.conferencia);
                    const std::optional<int> codigo =
                        campo->resolve(topico, busca.recusa, conferencia, busca.conferencia);
                    // No key means the field was refused. The window is already unlocked, so the
                    // user can correct it and save again.
                    if (!codigo)
                        return;
                    // A captured value is const in this lambda, so the list is copied before it
                    // grows.
                    QList<int> resolvidos = codigos;
                    resolvidos.append(*codigo);
                    camposBusca(i + 1, bitCarteira, std::move(resolvidos), depois);
                },
                [this](const QString& error) {
                    setGravando(false);
                    messages::error(topico, error);
                });
        }
        // Nothing to search: a blank field, or a key already chosen.
        const std::optional<int> codigo = campo->resolve(topico, busca.recusa, conferencia, busca.conferencia);
        if (!codigo)
            return;
        codigos.append(*codigo);
    }
    depois(std::move(codigos));
}

// Starts from the first field with an empty key list on each attempt, as any field may have
// changed since the last one.
void TFrmProcInfProcesso::salvarProcesso()
{
    if (m_gravacao.isRunning())
        return;
    camposBusca(0, m_carteiraDigitada || lookup(&Cabecalho::carteira)->isChanged(), {},
                [this](const QList<int>& codigos) {
                    if (const std::optional<Cabecalho> cabecalho = readCabecalho(codigos))
                        gravaProcesso(*cabecalho);
                });
}

// Runs the write on the worker with copies of the header and the old number. The columns come from
// the very list that is written, so a date left empty is neither compared nor overwritten.
void TFrmProcInfProcesso::gravaProcesso(const Cabecalho& cabecalho)
{
    QStringList colunas;
    for (const db::Assignment& valor : valoresDoCabecalho(cabecalho))
        colunas.append(valor.column);
    // One transaction: the old number must not be overwritten unless it is kept as well. It reads and writes m_lido
    // on the worker; the window waits for it before it goes.
    setGravando(true);
    // What the server tells of the header comes with no topic, and of the old number under its own.
    TExecRaisErrorQuery({}).transaction(
        m_gravacao,
        [this, codPasta = m_pedido.codPasta, cabecalho, colunas, numeroAntigo = m_numeroAntigo](db::Connection& db,
                                                                                                Outcome& outcome) {
            // The check must precede the update, since afterwards the row would hold this window's
            // own values. It throws ChangedElsewhere on a conflict, which ends the transaction
            // before anything is written. wrote then renews the snapshot within the same
            // transaction.
            m_lido.check(db, colunas);
            db.execute(alteraCabecalho(codPasta, cabecalho));
            m_lido.wrote(db, chaveDoProcesso(codPasta), colunas);
            if (numeroAntigo) {
                TExecRaisErrorQuery::speaksAs(db, outcome, "Cad. Out. Numero");
                // The old number is filed under the juizo being saved now, not the one the case
                // had before.
                db.execute(incluiNumeroAntigo(codPasta, cabecalho.juizo.codigo, *numeroAntigo));
            }
        },
        {},
        [this](const TExecRaisErrorQuery::Answer& resposta) {
            // Unlocks first, because every outcome but success leaves the user working in this
            // window.
            setGravando(false);
            if (resposta.stopped) {
                try {
                    // The exception arrives from the worker as a pointer, and rethrowing it is the
                    // way to learn its type. A conflict gets its own dialog.
                    std::rethrow_exception(resposta.stopped);
                } catch (const ChangedElsewhere& alterado) {
                    return alteradoEmOutraEstacao(alterado);
                }
            }
            // settle gets a failed outcome too, since wrote ran before it was known whether the
            // transaction would hold.
            m_lido.settle(resposta.outcome);
            if (!resposta.outcome)
                return;
            // Reached only after a successful save. m_pedido is still read after finish(), so
            // finish() must not destroy the window at once.
            finish();
            records::CaseContext::current().updateProcessoEdicao(m_pedido.codPasta);
            m_pedido.salvou();
        });
}

// Covers both the searches of camposBusca and the write. While it is set, mayClose refuses, so
// each start needs its matching reset in the success and the failure path alike.
void TFrmProcInfProcesso::setGravando(bool gravando)
{
    m_gravando = gravando;
    m_salvar->setEnabled(!gravando);
    m_state->setEnabled(!gravando);
}

void TFrmProcInfProcesso::alteradoEmOutraEstacao(const ChangedElsewhere& alterado)
{
    QHash<QString, QString> legendas{{"codigo_Pasta", "Codigo pasta"},
                                     {"Identificacao", "Identificação"},
                                     {"Nr_Processo", "Numero do processo"},
                                     {"link_nrProcesso", "Link numero do processo"},
                                     {"Descricao", "Descrição"},
                                     {"Vlr_Causa", "Valor da causa"},
                                     {"dt_entrada", "Dt. Entrada"},
                                     {"dt_inicio", "Dt. Inicio"},
                                     {"dt_fato", "Dt. do Fato"}};
    for (const Busca& busca : buscas())
        legendas.insert(busca.coluna, busca.caption);
    switch (LoadedRecord::ask(topico, LoadedRecord::captions(alterado, legendas))) {
    case LoadedRecord::Choice::Reload:
        // A reload discards the input, so the number set aside from it goes as well; otherwise the
        // next save would still insert it.
        m_numeroAntigo.reset();
        m_avisoNumero->hide();
        buscaDados();
        return;
    case LoadedRecord::Choice::Overwrite:
        // Accepts only the changes the user was told of and then runs the whole save again, checks
        // included, so a further change made meanwhile is reported in its turn.
        m_lido.accept(alterado);
        return salvarProcesso();
    // The input stays and the snapshot is not updated, so another save meets the same conflict
    // again.
    case LoadedRecord::Choice::Cancel:
        return;
    }
}

} // namespace quorvan::cases
