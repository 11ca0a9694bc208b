/*
 * Hands the arena cap to glibc through mallopt; with any other C library the argument is ignored.
 */
#include "engine/core/AllocatorArenas.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

void AllocatorArenas::Limit(int arenas) {
#ifdef __GLIBC__
    if (std::getenv("MALLOC_ARENA_MAX")) return;
    mallopt(M_ARENA_MAX, arenas);
#else
    (void)arenas;
#endif
}

}  // namespace engine
