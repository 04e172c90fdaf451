#pragma once

#include <functional>
#include <memory>
#include <stop_token>

class QObject;

/// The worker threads. Windows do not use them directly but through a Loader.
namespace quorvan::background {

/// Runs the work on a worker thread. It must not throw.
void run(std::function<void()> work);

/// Has the pages that the heap holds free given back to the system, on a worker, once the program has asked for no
/// more for a moment and no work is on its way. The walk holds every thread's allocations for as long as it lasts,
/// tens of milliseconds after a large result was freed, so it is kept out of the painting of what has just come.
/// Any thread may call it.
void returnFreeMemory();

/// True from a call of returnFreeMemory() until the walk that answers it starts; that walk is work that isIdle() counts
/// until it has ended.
bool isFreeMemoryOwed();

/// Lets go of a value on a worker thread, so that freeing a large one costs the caller nothing, and gives what it
/// took back to the system.
template <typename T>
void release(T value)
{
    run([kept = std::make_shared<T>(std::move(value))]() mutable {
        kept.reset();
        returnFreeMemory();
    });
}

/// Runs the step on the main thread, later.
void post(std::function<void()> step);

/// Runs the step on the main thread in a turn of its own, after what the loop holds now: the events posted meanwhile,
/// which a posted step would join, and the timers already due. Work on its way until it has run, or until its time has
/// come with the context, which must live on the main thread, destroyed: the step is then dropped unrun.
void postInTurnOfItsOwn(const QObject* context, std::function<void()> step);

/// Runs the step on the main thread and waits for it; an exception that it throws is thrown again here. On the main
/// thread the step simply runs.
void postAndWait(std::function<void()> step);

/// Requests a stop without waiting for it: cancelling a statement takes a trip to the server.
void requestStop(std::stop_source source);

/// True when no work runs and no posted step waits.
bool isIdle();

void waitForAll();

} // namespace quorvan::background
