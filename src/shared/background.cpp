#include "shared/background.h"

#include "platform/memory.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <future>

namespace quorvan::background {

namespace {

/// The work waits for servers rather than computing, so its threads are not counted by the processor's cores.
struct Threads : QThreadPool {
    explicit Threads(int count)
    {
        setMaxThreadCount(count);
        platform::shareHeapAmongThreads(); // Or each of them would grow a heap for a large result.
    }
};

Threads& workers()
{
    static Threads threads(8);
    return threads;
}

/// Apart from the workers, which may all be busy with the very work that is to stop.
Threads& stoppers()
{
    static Threads threads(2);
    return threads;
}

std::atomic<int> pending = 0;

std::function<void()> counted(std::function<void()> work)
{
    ++pending;
    return [work = std::move(work)] {
        const auto finished = qScopeGuard([] { --pending; });
        work();
    };
}

} // namespace

void run(std::function<void()> work)
{
    workers().start(counted(std::move(work)));
}

void returnFreeMemory()
{
    platform::returnFreeMemory();
}

void post(std::function<void()> step)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), counted(std::move(step)), Qt::QueuedConnection);
}

void postAndWait(std::function<void()> step)
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return step();
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    post([done, step = std::move(step)] {
        try {
            step();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    ended.get();
}

void requestStop(std::stop_source source)
{
    stoppers().start(counted([source]() mutable { source.request_stop(); }));
}

bool isIdle()
{
    return pending == 0;
}

void waitForAll()
{
    stoppers().waitForDone();
    workers().waitForDone();
}

} // namespace quorvan::background
