#pragma once

namespace kiv {

// The C library's allocator gives a thread that allocates while the others
// hold their arenas an arena of its own, up to eight for each core, and
// keeps in each what it once held. A title whose screens start and end
// players and pages, each with threads of their own, grows by some 20 MB at
// each visit of its screens that way, although it frees what they used.
// Two arenas keep what a screen gave back for the next one.

// The most arenas the allocator makes.
constexpr int kMallocArenas = 2;

// Limit the allocator to kMallocArenas, unless the host has set a limit of
// its own (MALLOC_ARENA_MAX, or arena_max in GLIBC_TUNABLES). Done as the
// library loads.
void limitMallocArenas();

} // namespace kiv
