#include "platform/memory.h"

#include <atomic>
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
    // One walk at a time. A call during a walk has it walk once more, since what that caller freed may lie where the
    // walk has already been.
    static std::atomic<int> owed{0};
    if (owed.fetch_add(1) != 0)
        return;
    for (int done = owed.load();; done = owed.load()) {
        ::malloc_trim(0);
        if (owed.fetch_sub(done) == done)
            break;
    }
}

} // namespace quorvan::platform
