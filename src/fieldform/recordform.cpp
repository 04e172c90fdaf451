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
            .edita = request.codPK.has_value(),
            .fnStep = request.fnStep,
            .colunaWhere = request.colunaWhere};
}

} // namespace

RecordForm::RecordForm(AbreCampos request)
    : TFrmCampos(origemOf(request))
    , m_request(std::move(request))
{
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
    m_gravado = {owner.key, owner.files + groups.files};
    if (saved)
        return concluiu();
    if (m_incerta.duvida(saved, owner.testemunha ? owner.testemunha : groups.testemunha, m_request.tpBusca,
                         commitCaption()))
        campos()->setEnabled(false); // What the user changed now would not be saved if the commit went through.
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
