#include "fieldform/recordform.h"

#include "shared/runner.h"

namespace quorvan::fieldform {

namespace {

TFrmCampos::Origem origemOf(const AbreCampos& request)
{
    return {.host = {.tabela = request.tabelaCommit,
                     .nomePK = request.nomePK,
                     .codAtual = request.codPK.value_or(0),
                     .codPasta = request.codPasta,
                     .codModulo = request.codModulo},
            .layout = request.modoStep || isStatement(request.fnStep) ? RowLayout::Step : RowLayout::SinglePage,
            .fnCampos = request.fnCampos,
            .valores = {{"CODIGO_HIDE", request.codPK}},
            .codFiltroEdita = request.codFiltroEdita,
            .fnStep = request.fnStep,
            .colunaWhere = request.colunaWhere};
}

} // namespace

RecordForm::RecordForm(AbreCampos request)
    : TFrmCampos(origemOf(request))
    , m_request(std::move(request))
{
    setTitle(m_request.titulo());
    AtualizaPanelCampos();
}

bool RecordForm::RotinaCommit()
{
    const PendingStatement record{.kind =
                                      m_request.codPK ? PendingStatement::Kind::Update : PendingStatement::Kind::Insert,
                                  .table = m_request.tabelaCommit,
                                  .keyColumn = m_request.colunaWhere,
                                  .key = m_request.codPK.value_or(0),
                                  .values = campos()->values(),
                                  .audited = true};
    const QList<PendingStatement> groupRows = campos()->pendingGroups();

    Committed owner;
    Committed groups;
    const Outcome saved = TExecRaisErrorQuery(m_request.tpBusca).transaction([&](db::Connection& db) {
        owner = commitPending(db, {record});
        groups = commitPending(db, groupRows, owner.key);
    });
    if (!saved)
        return false;

    storeFiles(owner.files + groups.files, m_request.tpBusca);
    finish(); // Before the opener runs, so that nothing it does can leave a saved record on the form.
    m_request.saved(owner.key);
    return true;
}

} // namespace quorvan::fieldform
