#pragma once
// How the C library's allocator holds memory for the process. Two of glibc's defaults cost a picture-heavy
// program tens of megabytes that it has freed and never uses again:
// - each busy thread gets a pool of its own, up to eight a core: a software renderer's threads and the
//   picture workers each hold megabytes in theirs that no other thread can reuse;
// - a freed large block raises the size above which blocks are mapped on their own, so later pictures and
//   textures land in the shared heap, where a freed one is kept until the heap's top is free.
namespace engine {

class AllocatorPolicy {
public:
    // One pool: the other threads allocate little but briefly (pictures being made).
    static constexpr int kArenas = 1;
    // Blocks from this size up are mapped on their own and handed back the moment they are freed: every
    // picture's pixels, and little else.
    static constexpr int kMapFromBytes = 256 * 1024;
    // Call first thing, before any thread starts. Does nothing where the allocator has no such settings;
    // a setting in the environment (MALLOC_ARENA_MAX, MALLOC_MMAP_THRESHOLD_, GLIBC_TUNABLES) still wins.
    static void Apply();
};

}  // namespace engine
