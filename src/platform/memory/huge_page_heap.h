#pragma once
// Start-up allocates some tens of megabytes on the main thread (the GL driver's first shader
// compile, the window's context, the definitions), and on a machine where every page fault is
// dear those faults, one per 4 KiB, cost more than the work. A heap on 2 MiB pages takes one
// fault where it took 512.
#include <cstddef>

// Grows the main heap now by `room` bytes beyond what it holds and asks the kernel to back that
// part with huge pages; the room is kept for the run, so the heap does not shrink back and regrow
// on small pages. Call it first thing in main, before other threads exist. False, changing
// nothing that matters, when the allocator is not the C library's heap (sanitizer builds) or the
// kernel has no huge pages for it.
bool PlaceHeapOnHugePages(std::size_t room);
