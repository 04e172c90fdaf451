#include "fieldform/recordform.h"

#include "shared/runner.h"
#include "ui/widgets.h"

namespace quorvan::fieldform {

namespace {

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
            .valores = {{"CODIGO_HIDE", request.codPK}},
            .codFiltroEdita = request.codFiltroEdita,
            .edita = request.codPK.has_value(),
            .fnStep = request.fnStep,
            .colunaWhere = request.colunaWhere,
            .registro = {request.tabelaCommit, request.colunaWhere, request.codPK.value_or(0)}};
}

TFrmCampos::Origem origemOf(const AbreCampos& request, RecordForm::Leitura& leitura)
{
    TFrmCampos::Origem origem = origemOf(request);
    origem.adapter = std::move(leitura.adapter);
    origem.linhas = std::move(leitura.linhas);
    origem.valores += leitura.valores;
    origem.host.lookups.escapeEmpties = leitura.escapeLimpa;
    if (leitura.executa)
        origem.registro = {}; // Writes no record of its own.
    return origem;
}

} // namespace

RecordForm::RecordForm(AbreCampos request)
    : RecordForm(std::move(request), Leitura{.escapeLimpa = false})
{
}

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
        if (std::exchange(m_avisaAoFechar, false))
            m_request.saved(m_gravado.key);
    });
    AtualizaPanelCampos();
}

bool RecordForm::antesDeValidar()
{
    if (!m_incerta.pendente())
        return true;
    const std::optional<bool> gravado = m_incerta.confere(m_request.tpBusca);
    if (!gravado)
        return false;
    campos()->setEnabled(true);
    if (*gravado)
        concluiu();
    return !*gravado;
}

bool RecordForm::RotinaCommit()
{
    if (m_executa)
        return m_executa(campos()->values());
    PendingStatement record{.kind = m_request.codPK ? PendingStatement::Kind::Update : PendingStatement::Kind::Insert,
                            .table = m_request.tabelaCommit,
                            .keyColumn = m_request.colunaWhere,
                            .key = m_request.codPK.value_or(0),
                            .values = campos()->values(),
                            .audited = true};
    gatherAdditional(record);
    const QList<PendingStatement> groupRows = campos()->pendingGroups();

    QStringList colunas;
    for (const db::Assignment& valor : record.assignments())
        colunas.append(valor.column);

    Committed owner;
    Committed groups;
    Outcome saved;
    try {
        saved = TExecRaisErrorQuery(m_request.tpBusca).transaction([&](db::Connection& db) {
            if (record.kind == PendingStatement::Kind::Update)
                lido().check(db, colunas);
            owner = commitPending(db, {record});
            lido().wrote(db, {record.table, record.keyColumn, owner.key}, colunas);
            groups = commitPending(db, groupRows, owner.key);
        });
    } catch (const ChangedElsewhere& alterado) {
        return alteradoEmOutraEstacao(record, alterado);
    }
    lido().settle(saved);
    m_gravado = {owner.key, owner.files + groups.files};
    if (saved)
        return concluiu();
    if (m_incerta.duvida(saved, owner.testemunha ? owner.testemunha : groups.testemunha, m_request.tpBusca,
                         commitCaption()))
        campos()->setEnabled(false); // What the user changed now would not be saved if the commit went through.
    return false;
}

bool RecordForm::alteradoEmOutraEstacao(const PendingStatement& registro, const ChangedElsewhere& alterado)
{
    QStringList legendas;
    for (const QString& coluna : alterado.columns) {
        const auto campo = std::ranges::find_if(registro.values, [&](const FieldValue& valor) {
            return valor.column.compare(coluna, Qt::CaseInsensitive) == 0;
        });
        const QString texto = campo != registro.values.end() && !campo->caption.isEmpty() ? campo->caption : coluna;
        if (!legendas.contains(texto))
            legendas.append(texto);
    }
    switch (LoadedRecord::ask(m_request.tpBusca, legendas)) {
    case LoadedRecord::Choice::Reload:
        AtualizaPanelCampos();
        return false;
    case LoadedRecord::Choice::Overwrite:
        lido().accept(alterado);
        return RotinaCommit();
    case LoadedRecord::Choice::Cancel:
        return false;
    }
    return false;
}

bool RecordForm::mayClose()
{
    // As after a save, a record that was stored after all gets its files and reaches the opener.
    if (m_incerta.pendente()) {
        const std::optional<bool> gravado = m_incerta.confere(m_request.tpBusca);
        if (gravado)
            campos()->setEnabled(true);
        if (gravado.value_or(false)) {
            storeFiles(std::exchange(m_gravado.files, {}), m_request.tpBusca);
            m_avisaAoFechar = true;
            return true;
        }
    }
    return TFrmCampos::mayClose();
}

bool RecordForm::concluiu()
{
    storeFiles(std::exchange(m_gravado.files, {}), m_request.tpBusca);
    finish(); // Before the opener runs, so that nothing it does can leave a saved record on the form.
    m_request.saved(m_gravado.key);
    return true;
}

} // namespace quorvan::fieldform
