#include "platform/SoundDevice.h"

#include "platform/openal/OpenAlSoundSystem.h"

namespace kiv {
namespace {

SoundSystem*& installed()
{
    static SoundSystem* system = nullptr;
    return system;
}

} // namespace

SoundSystem& soundSystem()
{
    static openal::OpenAlSoundSystem real;
    SoundSystem* system = installed();
    return system ? *system : real;
}

void setSoundSystem(SoundSystem* system)
{
    installed() = system;
}

} // namespace kiv
