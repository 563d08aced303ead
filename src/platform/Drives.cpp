#include "platform/Drives.h"

#include "platform/ReplaceableService.h"
#include "platform/linux/MountedDrives.h"

namespace kiv {

using Instance = ReplaceableService<Drives, MountedDrives>;

Drives& Drives::current()
{
    return Instance::current();
}

void Drives::install(Drives* drives)
{
    Instance::install(drives);
}

} // namespace kiv
