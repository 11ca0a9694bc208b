#pragma once
// How many pools the C library's allocator keeps for the process's threads. By default glibc gives each
// busy thread a pool of its own, up to eight a core; a software renderer's threads and the picture
// workers each hold megabytes in theirs that no other thread can reuse.
namespace engine {

class AllocatorArenas {
public:
    // One: the other threads allocate little but briefly (pictures being made), and would each keep a
    // pool of megabytes for the rest of the run.
    static constexpr int kDefaultLimit = 1;
    // Call first thing, before any thread starts. Does nothing where the allocator has no such setting;
    // a MALLOC_ARENA_MAX in the environment still wins.
    static void Limit(int arenas = kDefaultLimit);
};

}  // namespace engine
