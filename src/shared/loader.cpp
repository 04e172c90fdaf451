/*
 * Runs work on a worker thread and brings its result back to the main thread, where the loader
 * lives. Two objects tie the sides together: Load, whose lifetime decides whether anything may
 * still be delivered, and Running, which outlives a cancelled Load and records when the work has
 * really ended. Cancelling therefore silences a load at once, while waiting and follow-up steps
 * still heed the thread behind it.
 */
#include "shared/loader.h"

#include "shared/background.h"
#include "shared/messages.h"
#include "shared/session.h"

#include <QScopeGuard>

#include <condition_variable>
#include <mutex>

namespace quorvan {

/// Owned by the loader alone and touched only on the main thread; the worker holds a weak reference.
struct Loader::Load {
    Loader* loader;
    std::function<void(std::any&)> done;
    Failed failed;
    std::stop_source stop;

    void deliver(std::any& result, const std::optional<QString>& error)
    {
        // Reset before the callback, so that the callback finds isRunning() false and may start
        // the next load. The caller's shared pointer keeps this object alive until the callback
        // returns.
        loader->m_load.reset();
        try {
            if (error)
                failed(*error);
            else
                done(result);
        } catch (const std::exception& exception) {
            // What the result's callback throws is reported like a failure of the work.
            failed(exception.what());
        }
    }
};

/// Shared with the worker, which tells when the work has ended.
struct Loader::Running {
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    std::vector<std::function<void()>> afterwards; ///< Posted to the main thread as the work ends.

    void end()
    {
        std::vector<std::function<void()>> steps;
        {
            // Under the same lock as afterWork(): a step is either in the list taken here, or its
            // caller sees `ended` and posts it. None is lost or run twice.
            const std::scoped_lock lock(mutex);
            ended = true;
            steps.swap(afterwards);
            changed.notify_all();
        }
        for (std::function<void()>& step : steps)
            background::post(std::move(step));
    }
};

std::shared_ptr<db::Pool> Loader::officePool()
{
    return Session::current().pool();
}

void Loader::launch(std::function<std::any(std::stop_token, const Progress&)> work, std::function<void(std::any&)> done,
                    Failed failed)
{
    cancel();
    if (!failed)
        failed = [](const QString& error) { messages::error("Erro", error); };
    m_load = std::make_shared<Load>(Load{this, std::move(done), std::move(failed)});
    m_running = std::make_shared<Running>();

    background::run(
        [work = std::move(work), stop = m_load->stop.get_token(), weak = std::weak_ptr(m_load), running = m_running] {
            // Runs on every way out, the early return included, or waitForWork() would never wake.
            // It comes after the result is posted below, so the follow-up steps are posted behind
            // the delivery.
            const auto ended = qScopeGuard([&] { running->end(); });
            // A load cancelled while it waited for a thread does no work.
            if (weak.expired())
                return;
            std::any result;
            std::optional<QString> error;
            // The load is the loader's own until it is cancelled or delivers, both on the main thread.
            const Progress progress = [weak](std::function<void()> step) {
                background::post([weak, step = std::move(step)] {
                    if (weak.lock())
                        step();
                });
            };
            try {
                result = work(stop, progress);
            } catch (const std::exception& exception) {
                error = exception.what();
            }
            // The weak pointer is locked on the main thread, where loads are also cancelled, so
            // none can be cancelled between the test and the delivery.
            background::post([weak, result = std::move(result), error]() mutable {
                if (const std::shared_ptr<Load> load = weak.lock())
                    load->deliver(result, error);
            });
        });
}

void Loader::drop()
{
    // Unlike cancel(), this requests no stop. m_running stays, so isWorking() and waitForWork()
    // still follow the work.
    m_load.reset();
}

void Loader::afterWork(std::function<void()> step)
{
    if (m_running) {
        const std::scoped_lock lock(m_running->mutex);
        if (!m_running->ended) {
            m_running->afterwards.push_back(std::move(step));
            return;
        }
    }
    background::post(std::move(step));
}

void Loader::waitForWork()
{
    if (!m_running)
        return;
    std::unique_lock lock(m_running->mutex);
    // The end of the work is awaited, not its delivery, which still needs the event loop.
    m_running->changed.wait(lock, [this] { return m_running->ended; });
}

bool Loader::isWorking() const
{
    if (!m_running)
        return false;
    const std::scoped_lock lock(m_running->mutex);
    return !m_running->ended;
}

void Loader::cancel()
{
    if (const std::shared_ptr<Load> load = std::exchange(m_load, nullptr))
        background::requestStop(load->stop);
}

} // namespace quorvan
