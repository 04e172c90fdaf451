// SANE's simulated scanner has its reading thread killed at any instruction, now and then inside the allocator, whose
// lock then stays taken for good. Loaded before the C library, this lets the thread end only where it waits.
extern "C" int pthread_setcanceltype(int, int* previous)
{
    if (previous)
        *previous = 0; // Deferred.
    return 0;
}
