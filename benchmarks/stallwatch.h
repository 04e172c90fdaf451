#pragma once

#include <QString>

#include <chrono>
#include <memory>

/// Catches a long stall of the main thread in the act: while one lives, a thread of its own watches the beats of the
/// main thread, and when none has come for the threshold, it writes the stack of every thread of the process to the
/// error stream, and again every half threshold for as long as the stall lasts. Off unless QUORVAN_STALL_WATCH gives
/// the threshold in milliseconds. The frames name the functions that the dynamic symbols know and give offsets into
/// the binary for the rest, which `addr2line -f -C -e build/release/bin/quorvan-bench OFFSET` names.
namespace quorvan::bench {

class StallWatch {
public:
    /// `step` names the stall in what it writes.
    explicit StallWatch(const QString& step);
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    /// From the main thread, whenever it returns to its event loop.
    void beat();

private:
    struct Watcher;
    std::unique_ptr<Watcher> m_watcher;
};

} // namespace quorvan::bench
