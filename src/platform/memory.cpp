#include "platform/memory.h"

#include <atomic>
#include <chrono>
#include <malloc.h>
#include <memory>
#include <sys/mman.h>

namespace quorvan::platform {

void expectFilled(void* block, std::size_t size)
{
    constexpr std::size_t hugePage = 2 << 20;
    if (std::align(hugePage, hugePage, block, size))
        ::madvise(block, size - size % hugePage, MADV_HUGEPAGE);
}

void shareHeapAmongThreads()
{
    ::mallopt(M_ARENA_MAX, 1);
}

void returnFreeMemory()
{
    using Clock = std::chrono::steady_clock;
    static std::atomic<Clock::rep> last{0};
    const Clock::rep now = Clock::now().time_since_epoch().count();
    Clock::rep before = last.load();
    if (now - before < std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)).count()
        || !last.compare_exchange_strong(before, now))
        return;
    ::malloc_trim(0);
}

} // namespace quorvan::platform
