#pragma once

#include <functional>
#include <thread>

namespace quorvan::platform {

/// Work that the program needs only later, done on a thread of its own meanwhile: the start of the program sets up
/// libraries beside the application's own set-up.
class Preparation {
public:
    explicit Preparation(std::function<void()> work);
    ~Preparation();

    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

    /// Returns once the work has been done.
    void wait();

private:
    std::thread m_thread;
};

} // namespace quorvan::platform
