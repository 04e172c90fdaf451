#pragma once

#include "db/pool.h"

#include <any>

namespace quorvan {

/// One kind of background load, kept as a member of the window that shows its result.
///
/// The newest load wins: starting one cancels the one before, and nothing is delivered after cancel() or once the
/// loader is gone. The work runs on a worker thread, so it captures values and never `this`. The callbacks run on
/// the main thread and may capture `this`.
///
///     m_tarefas.start([caso = m_caso](db::Connection& db) { return listaTarefas(db, caso); },
///                     [this](QList<Tarefa> tarefas) { mostraTarefas(std::move(tarefas)); },
///                     [this](const QString& error) { m_state->showError(error); });
class Loader {
public:
    /// Gets the text of whatever the work, or the callback for its result, threw. Without one, a message box does.
    using Failed = std::function<void(const QString& error)>;

    Loader() = default;
    ~Loader() { cancel(); }
    Q_DISABLE_COPY_MOVE(Loader)

    /// Work on a connection to the office database.
    template <typename Work, typename Done>
    void start(Work work, Done done, Failed failed = {})
    {
        startOn(officePool(), std::move(work), std::move(done), std::move(failed));
    }

    /// Work on a connection to another database, such as the directory.
    template <typename Work, typename Done>
    void startOn(std::shared_ptr<db::Pool> pool, Work work, Done done, Failed failed = {})
    {
        startTask(
            [pool = std::move(pool), work = std::move(work)](std::stop_token stop) {
                const db::Pool::Lease connection = pool->acquire();
                connection->setStopToken(std::move(stop));
                return work(*connection);
            },
            std::move(done), std::move(failed));
    }

    /// Work on a connection to the office database that tells how far it has come, as startTaskWithProgress():
    /// `connecting`, when given, runs on the main thread as the connection is sought, and the work takes the
    /// connection and a Progress.
    template <typename Work, typename Done>
    void startWithProgress(std::function<void()> connecting, Work work, Done done, Failed failed = {})
    {
        startTaskWithProgress(
            [pool = officePool(), connecting = std::move(connecting),
             work = std::move(work)](std::stop_token stop, const Progress& progress) {
                if (connecting)
                    progress(connecting);
                const db::Pool::Lease connection = pool->acquire();
                connection->setStopToken(std::move(stop));
                return work(*connection, progress);
            },
            std::move(done), std::move(failed));
    }

    /// Work without a connection; it takes a std::stop_token.
    template <typename Work, typename Done>
    void startTask(Work work, Done done, Failed failed = {})
    {
        startTaskWithProgress(
            [work = std::move(work)](std::stop_token stop, const Progress&) { return work(std::move(stop)); },
            std::move(done), std::move(failed));
    }

    /// Runs a step on the main thread, later, unless the load has been cancelled or has delivered meanwhile; for the
    /// work to tell the window how far it has come.
    using Progress = std::function<void(std::function<void()> step)>;

    /// Work without a connection that tells how far it has come; it takes a std::stop_token and a Progress.
    template <typename Work, typename Done>
    void startTaskWithProgress(Work work, Done done, Failed failed = {})
    {
        using Result = std::invoke_result_t<Work, std::stop_token, const Progress&>;
        launch([work = std::move(work)](std::stop_token stop,
                                        const Progress& progress) { return std::any(work(std::move(stop), progress)); },
               [done = std::move(done)](std::any& result) { done(std::any_cast<Result>(std::move(result))); },
               std::move(failed));
    }

    void cancel();
    bool isRunning() const { return m_load != nullptr; }

    /// Delivers nothing more, as after cancel(), but lets the work run to its end: for a write that stands or falls
    /// whole whatever its window does.
    void drop();

    /// Runs the step on the main thread, later, once the work started last has ended, delivered, cancelled or not; at
    /// the next turn of the event loop when none runs. For the owner of what the work uses, which lives until then
    /// without the main thread waiting for a statement.
    void afterWork(std::function<void()> step);

    /// Waits until the work started last has ended, delivered, cancelled or not; for work that uses what its caller is
    /// about to destroy, as the program ends. The work must not wait for the main thread meanwhile.
    void waitForWork();

    /// Whether the work started last is still running or waiting for a thread.
    bool isWorking() const;

private:
    struct Load;
    struct Running;

    static std::shared_ptr<db::Pool> officePool();
    void launch(std::function<std::any(std::stop_token, const Progress&)> work, std::function<void(std::any&)> done,
                Failed failed);

    std::shared_ptr<Load> m_load;
    std::shared_ptr<Running> m_running; ///< Of the work started last.
};

} // namespace quorvan
