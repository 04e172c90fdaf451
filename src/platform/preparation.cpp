/*
 * Runs the work on a thread and joins it before m_thread is destroyed, since destroying a joinable
 * std::thread terminates the program.
 */
#include "platform/preparation.h"

namespace quorvan::platform {

Preparation::Preparation(std::function<void()> work)
    : m_thread(std::move(work))
{
}

Preparation::~Preparation()
{
    wait();
}

void Preparation::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace quorvan::platform
