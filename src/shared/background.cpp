#include "shared/background.h"

#include "platform/memory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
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

using namespace std::chrono_literals;

/// How long the heap's walk waits after the last call for it, and how long at most while work is on its way.
constexpr auto quietBeforeWalk = 100ms;
constexpr auto longestPostponed = 2s;

/// Set by a call for the heap's walk, and again as the wait for it is begun anew; cleared as the walk that answers it
/// is started, which isIdle() then counts until it has ended.
std::atomic<bool> walkOwed = false;

bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

/// On the main thread: the wait for a quiet moment, begun again by each call. Work on its way (a statement whose
/// answer is to be shown, a posted step) puts the walk off, but for no longer than longestPostponed in all.
void walkOnceQuiet()
{
    static QPointer<QTimer> timer;
    static std::chrono::steady_clock::time_point owedSince;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(quietBeforeWalk);
        QObject::connect(timer, &QTimer::timeout, timer, [] {
            if (!isIdle() && std::chrono::steady_clock::now() - owedSince < longestPostponed)
                return timer->start();
            walkOwed = false;
            run(platform::returnFreeMemory);
        });
    }
    // A call from a worker may have been answered by a walk that started before its step came here: the wait that
    // this step begins is owed as well.
    walkOwed = true;
    const auto now = std::chrono::steady_clock::now();
    if (!timer->isActive())
        owedSince = now;
    else if (now - owedSince >= longestPostponed)
        return; // Calls that keep coming do not put it off for ever either.
    timer->start();
}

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
    if (!QCoreApplication::instance())
        return platform::returnFreeMemory(); // No loop to wait in: the program is ending.
    walkOwed = true;
    if (onMainThread())
        walkOnceQuiet();
    else
        post(walkOnceQuiet);
}

bool isFreeMemoryOwed()
{
    return walkOwed;
}

void post(std::function<void()> step)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), counted(std::move(step)), Qt::QueuedConnection);
}

void postInTurnOfItsOwn(const QObject* context, std::function<void()> step)
{
    ++pending;
    // Counted off as the step has run, or has been dropped unrun once its time came with its context gone.
    std::shared_ptr<void> counting(nullptr, [](void*) { --pending; });
    // A timer: a step posted now would run in the same pass over the posted events as the one that posts it.
    QTimer::singleShot(1, context, [counting = std::move(counting), step = std::move(step)] { step(); });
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
