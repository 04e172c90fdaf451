/*
 * Turns a request to open one record into a field form that saves it. At a confirmation,
 * antesDeValidar() first settles an earlier save whose outcome is unknown; rotinaCommit() then
 * writes the record and its groups in one transaction, or hands the values to a function given by
 * the opener. The key and files of the latest save wait in m_gravado until it is known to have
 * gone through; then the files are stored and the opener is told.
 */
#include "fieldform/recordform.h"

#include "shared/runner.h"
#include "ui/widgets.h"

#include <QPointer>

namespace quorvan::fieldform {

namespace {

/// The record that the definitions are asked for: none for a new one, unless a single page's opener counts a new
/// record as the record 0; a wizard knows no record until it edits one.
db::Value codigoHide(const AbreCampos& request)
{
    // A key in the request wins. Without one, novoEmZero gives 0 on a single page but null in a
    // wizard, and a statement in fnStep makes a wizard even when modoStep is false.
    if (request.codPK)
        return db::negativeAsNull(*request.codPK);
    const bool wizard = request.modoStep || isStatement(request.fnStep);
    return request.novoEmZero && !wizard ? db::Value(0) : db::Value();
}

// Editing goes by whether the request has a key, not by its number: a key of 0 still sets edita,
// while codAtual is 0 both then and for a new record.
TFrmCampos::Origem origemOf(const AbreCampos& request)
{
    return {.host = {.tabela = request.tabelaCommit,
                     .nomePK = request.nomePK,
                     .codAtual = request.codPK.value_or(0),
                     .novoEmZero = request.novoEmZero,
                     .codPasta = request.codPasta,
                     .codModulo = request.codModulo},
            .layout = request.modoStep || isStatement(request.fnStep) ? RowLayout::Step : RowLayout::SinglePage,
            .fnCampos = request.fnCampos,
            .valores = {{"CODIGO_HIDE", codigoHide(request)}},
            .codFiltroEdita = request.codFiltroEdita,
            .edita = request.codPK.has_value(),
            .fnStep = request.fnStep,
            .colunaWhere = request.colunaWhere,
            .registro = {request.tabelaCommit, request.colunaWhere, request.codPK.value_or(0)}};
}

// Moves the adapter and the rows out of `leitura` but leaves executa and cabecalho, which the
// constructor reads afterwards. Its values follow CODIGO_HIDE, so one of that name replaces it.
TFrmCampos::Origem origemOf(const AbreCampos& request, RecordForm::Leitura& leitura)
{
    TFrmCampos::Origem origem = origemOf(request);
    origem.adapter = std::move(leitura.adapter);
    origem.linhas = std::move(leitura.linhas);
    origem.valores += leitura.valores;
    origem.host.lookups.escapeEmpties = leitura.escapeLimpa;
    origem.host.moneyLeftEmptyIsZero = leitura.valorVazioZero;
    origem.host.lookups.belowOneIsNone = leitura.semChaveAbaixoDeUm;
    if (leitura.executa)
        origem.registro = {}; // Writes no record of its own.
    return origem;
}

} // namespace

RecordForm::RecordForm(AbreCampos request)
    : RecordForm(std::move(request), Leitura{.escapeLimpa = false, .valorVazioZero = true, .semChaveAbaixoDeUm = true})
{
}

// The base is built first, and so reads `request` before m_request takes it over.
RecordForm::RecordForm(AbreCampos request, Leitura leitura)
    : TFrmCampos(origemOf(request, leitura))
    , m_request(std::move(request))
    , m_executa(std::move(leitura.executa))
{
    if (!leitura.cabecalho.isEmpty()) {
        QHBoxLayout* heading = ui::row({ui::label("LblTituloAcao", leitura.cabecalho, "heading")});
        heading->setContentsMargins(ui::margin, ui::margin, ui::margin, 0);
        addAbove(ui::panel(heading, "panel"));
    }
    setTitle(m_request.titulo());
    connect(this, &Window::closed, this, [this] {
        // mayClose() sets this flag; concluiu() tells the opener itself, so an ordinary save is
        // not announced twice.
        if (std::exchange(m_avisaAoFechar, false))
            m_request.saved(m_gravado.key);
    });
    atualizaPanelCampos();
}

RecordForm::~RecordForm()
{
    // Deleted as the program ends, with no wait for the save after the close: the statements that run use the form's
    // record. They tell the user nothing.
    if (m_gravacao.isWorking()) {
        const messages::Silence silence;
        m_gravacao.waitForWork();
    }
}

void RecordForm::afterItsWork(std::function<void()> step)
{
    m_gravacao.drop();
    m_gravacao.afterWork(std::move(step));
}

void RecordForm::antesDeValidar(std::function<void(bool)> segue)
{
    if (!m_incerta.pendente())
        return segue(true);
    // Without an answer the confirmation stops and the fields stay locked. If the earlier save was
    // stored, the form finishes and the confirmation stops too, since going on would write the
    // record again. If it was not, the fields open and the confirmation continues.
    m_incerta.confere(m_gravacao, m_request.tpBusca, [this, segue = std::move(segue)](std::optional<bool> gravado) {
        if (!gravado)
            return segue(false);
        campos()->setEnabled(true);
        if (*gravado)
            concluiu();
        segue(!*gravado);
    });
}

void RecordForm::rotinaCommit(std::function<void(bool)> fim)
{
    if (m_executa) {
        // `fim` works on the form, so it is not called once the form is gone.
        return m_executa(campos()->values(), [form = QPointer(this), fim = std::move(fim)](bool fecha) {
            if (form)
                fim(fecha);
        });
    }
    PendingStatement record{.kind = m_request.codPK ? PendingStatement::Kind::Update : PendingStatement::Kind::Insert,
                            .table = m_request.tabelaCommit,
                            .keyColumn = m_request.colunaWhere,
                            .key = m_request.codPK.value_or(0),
                            .values = campos()->values(),
                            .audited = true};
    gatherAdditional(record, TaggedAmount::AsShown);
    QList<PendingStatement> groupRows = campos()->pendingGroups();

    QStringList colunas;
    for (const db::Assignment& valor : record.assignments())
        colunas.append(valor.column);

    // The record's own row, then its groups'. A Yes to the server's question runs it all again.
    struct Gravados {
        Committed owner;
        Committed groups;
    };
    const auto gravados = std::make_shared<Gravados>();
    TExecRaisErrorQuery(m_request.tpBusca)
        .transaction(
            m_gravacao,
            [record, groupRows = std::move(groupRows), colunas, lido = &lido(), gravados](db::Connection& db) {
                // Checked before the first write, so that a change made elsewhere stops the run
                // with nothing written. The groups come last because their rows take the owner's
                // key, which a new record has only once it is inserted.
                if (record.kind == PendingStatement::Kind::Update)
                    lido->check(db, colunas);
                gravados->owner = commitPending(db, {record});
                lido->wrote(db, {record.table, record.keyColumn, gravados->owner.key}, colunas);
                gravados->groups = commitPending(db, groupRows, gravados->owner.key);
            },
            [this, record, gravados, fim = std::move(fim)](const TExecRaisErrorQuery::Answer& resposta) {
                if (resposta.stopped) {
                    try {
                        std::rethrow_exception(resposta.stopped);
                    } catch (const ChangedElsewhere& alterado) {
                        return alteradoEmOutraEstacao(record, alterado, fim);
                    }
                }
                const Outcome& saved = resposta.outcome;
                const auto& [owner, groups] = *gravados;
                lido().settle(saved);
                // Kept after a failure too: if the save turns out to have gone through,
                // antesDeValidar() and mayClose() need this key and these files.
                m_gravado = {owner.key, owner.files + groups.files};
                if (saved)
                    return fim(concluiu());
                if (m_incerta.duvida(saved, owner.testemunha ? owner.testemunha : groups.testemunha, m_request.tpBusca,
                                     commitCaption()))
                    campos()->setEnabled(false); // What the user changed now would not be saved if it went through.
                fim(false);
            });
}

void RecordForm::alteradoEmOutraEstacao(const PendingStatement& registro, const ChangedElsewhere& alterado,
                                        std::function<void(bool)> fim)
{
    QStringList legendas;
    for (const QString& coluna : alterado.columns) {
        const auto campo = std::ranges::find_if(registro.values, [&](const FieldValue& valor) {
            return valor.column.compare(coluna, Qt::CaseInsensitive) == 0;
        });
        // A column that is not among the values, or has no caption, goes by its own name.
        const QString texto = campo != registro.values.end() && !campo->caption.isEmpty() ? campo->caption : coluna;
        if (!legendas.contains(texto))
            legendas.append(texto);
    }
    switch (LoadedRecord::ask(m_request.tpBusca, legendas)) {
    case LoadedRecord::Choice::Reload:
        // Ending the confirmation enables the command, and the load then disables it until its
        // view is there. In the other order it would stay enabled during the load.
        fim(false);
        return atualizaPanelCampos();
    case LoadedRecord::Choice::Overwrite:
        // Accepted before the new run, which checks the record again.
        lido().accept(alterado);
        return rotinaCommit(std::move(fim));
    case LoadedRecord::Choice::Cancel:
        break;
    }
    fim(false);
}

bool RecordForm::mayClose()
{
    // As after a save, a record that was stored after all gets its files and reaches the opener.
    // The form closes once that is known; meanwhile, and while a save runs, it stays.
    if (m_gravacao.isRunning())
        return false;
    if (!m_incerta.pendente())
        return TFrmCampos::mayClose();
    // The answer comes later, so closing is refused now and finish() closes the form from here.
    // Without an answer the user may still close it, but the fields stay locked.
    m_incerta.confere(m_gravacao, m_request.tpBusca, [this](std::optional<bool> gravado) {
        if (gravado)
            campos()->setEnabled(true);
        if (gravado.value_or(false)) {
            storeFiles(std::exchange(m_gravado.files, {}), m_request.tpBusca);
            // Set before finish(), since the handler of closed reads it.
            m_avisaAoFechar = true;
            return finish();
        }
        if (TFrmCampos::mayClose())
            finish();
    });
    return false;
}

bool RecordForm::concluiu()
{
    // Taking the files out of m_gravado keeps them from being stored twice.
    storeFiles(std::exchange(m_gravado.files, {}), m_request.tpBusca);
    finish(); // Before the opener runs, so that nothing it does can leave a saved record on the form.
    m_request.saved(m_gravado.key);
    return true;
}

} // namespace quorvan::fieldform
