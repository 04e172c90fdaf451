#include "platform/memory.h"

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

} // namespace quorvan::platform
