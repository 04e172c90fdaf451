#pragma once

#include "files/job.h"
#include "shared/reply.h"

#include <QThreadPool>

#include <map>
#include <mutex>

namespace quorvan::files {

/// Gets a job's result once, on the main thread, and never before the call that started the job has returned.
using Finished = Reply<const Result&>;

/// The session's transfer service. It runs jobs on threads of its own and shows them in the transfer window, which
/// may close without harm to them. Main thread only. uploads.h, downloads.h and inbox.h have the ready-made jobs.
class Transfers : public QObject {
    Q_OBJECT

public:
    Transfers();

    /// Cancels every job and waits until each has undone what it began.
    ~Transfers() override;

    /// Returns the job's id at once.
    int start(Job job, Finished finished = {});

    /// Starts the job and handles events until it ends, so the caller's window may be gone afterwards.
    Result run(Job job);

    /// A job that has passed the point of no return still ends as done.
    void cancel(int id);

    /// Whether a job runs or waits: ending the session now would cancel it.
    bool isBusy() const { return !m_tasks.empty(); }

    /// The running and waiting jobs, oldest first.
    QList<int> jobs() const;
    JobStatus status(int id) const;

signals:
    /// The files of that record may have changed. Tables compare without case: see Origem::is().
    /// Whoever else writes a record's files emits it too.
    void filesChanged(const QString& tabela, int codigo);

    void jobStarted(int id);
    void jobChanged(int id);
    void jobEnded(int id);

private:
    class Task;

    /// Shows the transfer window once the caller has returned to the event loop.
    void presentLater();
    void launchWaiting();
    void finish(int id);
    bool tryUndo(std::function<void()> step);
    void retryUndos();

    std::map<int, std::shared_ptr<Task>> m_tasks;
    int m_lastId = 0;
    bool m_presenting = false;
    QThreadPool m_threads;

    std::mutex m_undosMutex;
    std::vector<std::function<void()>> m_undos; ///< Those that failed.
};

Transfers& transfers();

} // namespace quorvan::files
