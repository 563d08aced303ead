#include "platform/Drives.h"

#include "platform/linux/MountedDrives.h"

namespace kiv {
namespace {

Drives* installed = nullptr;

} // namespace

Drives& Drives::current()
{
    static MountedDrives machine;
    return installed ? *installed : machine;
}

void Drives::install(Drives* drives)
{
    installed = drives;
}

} // namespace kiv
