/*
 * Runs one job's work on a worker thread and holds the status that the main thread reads
 * meanwhile. The work calls back into the task to name its step, report progress or reach the
 * store, and status changes pass through update(), which locks and then queues a jobChanged on the
 * service's thread. The result, failure and changed records need no lock, as finish() reads them
 * once the worker is done or when it was never launched.
 */
#include "files/task.h"

#include "shared/background.h"
#include "shared/session.h"

namespace quorvan::files {

// m_status reads job, not newJob, which is moved from by then; so job must stay declared before
// m_status.
Transfers::Task::Task(Transfers& service, int id, Job newJob, Finished reply)
    : job(std::move(newJob))
    , finished(std::move(reply))
    , m_service(service)
    , m_id(id)
    , m_status{.title = job.title,
               .routine = job.takesTurn ? "Aguardando vez para inserir" : job.routine,
               .cancellable = job.cancellable}
{
}

void Transfers::Task::execute()
{
    try {
        step({}, job.routine);
        result = job.work(*this);
    } catch (const Failure& thrown) {
        failure = thrown;
        // The names already done travel with the failure, since finish() calls whenDone for them
        // even so.
        result = {.kind = Result::Kind::Failed, .nomes = thrown.done, .motivo = thrown.text};
    } catch (const std::exception& error) {
        // A stop ends a transfer or a statement with an error of that layer's own.
        if (!m_stop.stop_requested()) {
            failure = {error.what()};
            result = {.kind = Result::Kind::Failed, .motivo = failure.text};
        }
    }
}

void Transfers::Task::requestStop()
{
    update([](JobStatus& status) { status.cancelled = true; });
    background::requestStop(m_stop);
}

JobStatus Transfers::Task::status() const
{
    const std::scoped_lock lock(m_mutex);
    return m_status;
}

void Transfers::Task::step(const QString& title, const QString& routine)
{
    // Each step is also a point where a stopped job leaves.
    control().throwIfStopped();
    update([&](JobStatus& status) {
        if (!title.isEmpty())
            status.title = title;
        status.routine = routine;
        status.done = 0;
        status.total = -1;
    });
}

void Transfers::Task::showFile(const QString& name, qint64 size)
{
    update([&](JobStatus& status) {
        status.file = name;
        status.size = size;
    });
}

storage::TransferControl Transfers::Task::control()
{
    const auto progress = [this](qint64 done, qint64 total) {
        update([&](JobStatus& status) {
            status.done = done;
            status.total = total;
        });
    };
    return {progress, m_stop.get_token()};
}

const storage::BlobStore& Transfers::Task::store()
{
    if (!m_store)
        m_store = Session::current().store();
    return *m_store;
}

void Transfers::Task::changesFilesOf(const QString& tabela, int codigo)
{
    if (!changedRecords.contains(std::pair(tabela, codigo)))
        changedRecords.append({tabela, codigo});
}

bool Transfers::Task::undo(std::function<void()> step)
{
    // A step that throws is kept by the service and tried again before a later job; the answer is
    // then false.
    return m_service.tryUndo(std::move(step));
}

void Transfers::Task::update(const std::function<void(JobStatus&)>& change)
{
    const std::scoped_lock lock(m_mutex);
    change(m_status);

    // However fast the bytes flow, at most one announcement waits for the main thread.
    if (std::exchange(m_announcing, true))
        return;
    // The task may have ended by the time this runs, hence the weak pointer and the look into
    // m_tasks.
    const auto announce = [task = weak_from_this()] {
        if (const auto self = task.lock(); self && self->m_service.m_tasks.contains(self->m_id)) {
            {
                const std::scoped_lock announced(self->m_mutex);
                // The lock ends before the signal, because a slot that calls status() takes the
                // same mutex.
                self->m_announcing = false;
            }
            emit self->m_service.jobChanged(self->m_id);
        }
    };
    QMetaObject::invokeMethod(&m_service, announce, Qt::QueuedConnection);
}

} // namespace quorvan::files
