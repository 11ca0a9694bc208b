/*
 * Sets two glibc malloc parameters through mallopt, each skipped on its own if the environment
 * already names it.
 */
#include "engine/core/AllocatorPolicy.h"

#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {
#ifdef __GLIBC__
bool TunedInEnvironment(const char* variable, const char* tunable) {
    if (std::getenv(variable)) return true;
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables && std::strstr(tunables, tunable);
}
#endif
}  // namespace

void AllocatorPolicy::Apply() {
#ifdef __GLIBC__
    if (!TunedInEnvironment("MALLOC_ARENA_MAX", "glibc.malloc.arena_max")) mallopt(M_ARENA_MAX, kArenas);
    // Setting the threshold at all also stops glibc from raising it when mapped blocks are freed.
    if (!TunedInEnvironment("MALLOC_MMAP_THRESHOLD_", "glibc.malloc.mmap_threshold"))
        mallopt(M_MMAP_THRESHOLD, kMapFromBytes);
#endif
}

}  // namespace engine
