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
    // Left to itself, the heap raises its trim threshold to twice the largest mapped block freed, up to 64 MiB, so that
    // the top of the heap that a freed result leaves would be given back only by a walk. Fixing it fixes the mapping
    // threshold too, which goes at the most that it could rise to: with blocks from 256 KiB or 1 MiB mapped apart, the
    // report module's grid of 100,000 rows took about a quarter longer to show.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 4 << 20);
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
