/*
 * Runs both count queries through one loader and announces the pair with changed(), for the badges
 * that share the session's instance.
 */
#include "records/pendingcounts.h"

#include "shared/session.h"

namespace quorvan::records {

namespace {

Pendencias contaPendencias(db::Connection& db)
{
    const auto conta = [&](const char* funcao) {
        return db.query(db::selectFrom(funcao, {codUsuario()})).scalar().toInt();
    };
    return {.tarefas = conta("FN_TAR_AvisoUsuario"), .aprovacoes = conta("FN_KOLM_AvisoUsuario")};
}

} // namespace

PendingCounts::PendingCounts()
    : m_timer(this)
{
    m_timer.setObjectName("TmTtlTarefa");
    m_timer.setInterval(std::chrono::minutes(5));
    connect(&m_timer, &QTimer::timeout, this, &PendingCounts::refresh);
}

PendingCounts& PendingCounts::current()
{
    return Session::current().service<PendingCounts>();
}

void PendingCounts::start()
{
    if (!m_timer.isActive())
        refresh();
}

void PendingCounts::refresh()
{
    // Restarted before the count, so the next tick comes a full interval after the latest refresh,
    // and start() does not count again while the first answer is awaited.
    m_timer.start();
    m_loader.start(
        contaPendencias,
        [this](Pendencias counts) {
            m_counts = counts;
            emit changed();
        },
        [](const QString&) {}); // The next tick tries again.
}

} // namespace quorvan::records
