#pragma once

#include <cstddef>

/// Hints to the operating system about memory. None changes what the program does.
namespace quorvan::platform {

/// Says that the block is about to be written from end to end, so that a large one is supplied in large pages.
void expectFilled(void* block, std::size_t size);

/// Lets every thread reuse the memory that any has freed. Call it before the first worker starts.
void shareHeapAmongThreads();

/// Gives the pages that the heap holds free back to the system, so that what a large result took is not kept resident
/// after it has been freed. It walks the heap, which holds up allocations meanwhile: call it on a worker. A call while
/// another walks returns at once, and that walk goes once more.
void returnFreeMemory();

} // namespace quorvan::platform
