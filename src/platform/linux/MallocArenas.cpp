#include "platform/linux/MallocArenas.h"

#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace kiv {

void limitMallocArenas()
{
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (std::getenv("MALLOC_ARENA_MAX") || (tunables && std::strstr(tunables, "arena_max")))
        return;
    mallopt(M_ARENA_MAX, kMallocArenas);
}

namespace {

Q_CONSTRUCTOR_FUNCTION(limitMallocArenas)

} // namespace

} // namespace kiv
