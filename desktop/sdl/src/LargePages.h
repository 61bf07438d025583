#pragma once
#include <cstddef>
// Large pixel buffers in large pages.

namespace desktop {

/// Has SDL map buffers of a few MiB and more (frames, copies the size of the screen, decoded images)
/// in 2 MiB pages where the system offers them: touching a fresh buffer then costs a few page faults
/// instead of one every 4 KiB, which on a large frame is milliseconds. Freed, they go back to the system
/// at once. Safe to call more than once and after SDL has allocated (its earlier blocks are freed as
/// before).
void mapLargeBuffersInLargePages();

/// A block for pixels that several threads write at once, freed with SDL_free: a large one is in small
/// pages, so each thread takes its own page faults rather than all waiting while one fault gathers a
/// large page (which the system may first have to make room for).
void* mallocFilledByThreads(std::size_t size);

/// A block for pixels one thread fills whole, freed with SDL_free: a large one is in large pages to its
/// end, the last one too, so filling it takes a fault every 2 MiB.
void* mallocFilledWhole(std::size_t size);

}  // namespace desktop
