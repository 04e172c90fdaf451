#include "files/transfers.h"

#include "files/syncwindow.h"
#include "files/task.h"
#include "shared/messages.h"
#include "shared/session.h"

#include <QEventLoop>
#include <QTimer>

namespace quorvan::files {

namespace {

/// Beside the one job whose turn it is.
constexpr int parallelJobs = 4;

} // namespace

Transfers::Transfers()
{
    m_threads.setMaxThreadCount(parallelJobs + 1);
}

Transfers::~Transfers()
{
    for (const auto& [id, task] : m_tasks)
        task->requestStop();
    m_threads.waitForDone();
    // The last try at what the jobs could not take back: on a thread of the jobs, as their statements always are.
    m_threads.start([this] { retryUndos(); });
    m_threads.waitForDone();
}

int Transfers::start(Job job, Finished finished)
{
    const int id = ++m_lastId;
    m_tasks[id] = std::make_shared<Task>(*this, id, std::move(job), std::move(finished));
    emit jobStarted(id);
    presentLater();
    launchWaiting();
    return id;
}

void Transfers::presentLater()
{
    // The window is made in a turn of its own, so that a window that starts a job as it opens, or a command, is not
    // held while it is built too; it lists the jobs that still run by then.
    if (std::exchange(m_presenting, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_presenting = false;
        if (!m_tasks.empty())
            TFrmSync::present(*this);
    });
}

Result Transfers::run(Job job)
{
    Result result{Result::Kind::Cancelled};
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    start(std::move(job), {&loop, [&](const Result& ended) {
                               result = ended;
                               loop.quit();
                           }});
    loop.exec();
    return result;
}

void Transfers::cancel(int id)
{
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return;
    if (found->second->launched)
        found->second->requestStop();
    else
        finish(id);
}

QList<int> Transfers::jobs() const
{
    QList<int> ids;
    for (const auto& [id, task] : m_tasks)
        ids.append(id);
    return ids;
}

JobStatus Transfers::status(int id) const
{
    const auto found = m_tasks.find(id);
    return found == m_tasks.end() ? JobStatus() : found->second->status();
}

void Transfers::launchWaiting()
{
    // Jobs are launched in the order of their ids, so those that run come before those that wait.
    int turns = 1;
    int places = parallelJobs;
    for (const auto& [id, task] : m_tasks) {
        if (int& left = task->job.takesTurn ? turns : places; left-- <= 0 || std::exchange(task->launched, true))
            continue;
        // The service keeps the task until finish(), so it is destroyed on the main thread, with its reply.
        m_threads.start([this, id = id, task = task.get()] {
            retryUndos();
            task->execute();
            QMetaObject::invokeMethod(
                this, [this, id] { finish(id); }, Qt::QueuedConnection);
        });
    }
}

void Transfers::finish(int id)
{
    const std::shared_ptr<Task> task = std::move(m_tasks.extract(id).mapped());
    launchWaiting();
    emit jobEnded(id);
    for (const auto& [tabela, codigo] : std::as_const(task->changedRecords))
        emit filesChanged(tabela, codigo);

    // Any of these may open a box, behind which the service can end.
    if ((task->result || !task->failure.done.isEmpty()) && task->job.whenDone)
        messages::guarded("Aviso", [&] { task->job.whenDone(task->result); });
    messages::guarded("Aviso", [&] { task->finished(task->result); });
    if (const Failure& failure = task->failure; !failure.text.isEmpty())
        messages::show({.caption = messages::caption(failure.topic), .text = failure.text, .details = failure.details});
}

bool Transfers::tryUndo(std::function<void()> step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        qWarning("A transfer is not undone yet: %s", error.what());
        const std::scoped_lock lock(m_undosMutex);
        m_undos.push_back(std::move(step));
        return false;
    }
}

void Transfers::retryUndos()
{
    std::unique_lock lock(m_undosMutex);
    std::vector<std::function<void()>> undos = std::exchange(m_undos, {});
    lock.unlock();
    for (std::function<void()>& step : undos)
        tryUndo(std::move(step));
}

Transfers& transfers()
{
    return Session::current().service<Transfers>();
}

} // namespace quorvan::files
