#include "platform/SoundDevice.h"

#include "platform/openal/OpenAlSoundSystem.h"
#include "platform/openal/WaveDecoder.h"

namespace kiv {
namespace {

SoundSystem*& installed()
{
    static SoundSystem* system = nullptr;
    return system;
}

} // namespace

QString SoundFileProblem(const QString& localPath)
{
    QString problem;
    return openal::decodeWaveFile(localPath, &problem) ? QString() : problem;
}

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
