#include "platform/openal/OpenAlOutput.h"

#include "platform/KivError.h"
#include "platform/SoundDevice.h"

#include <QLoggingCategory>
#include <cmath>

namespace kiv::openal {
namespace {

Q_LOGGING_CATEGORY(lcSound, "kiv.sound.openal", QtWarningMsg)

// Sources of the process's one context. OpenAL Soft grants 256 unless
// asked; every loaded sound of every open window holds one.
constexpr ALCint kSourcesWanted = 2048;

} // namespace

Output::~Output()
{
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device)
        alcCloseDevice(device);
}

bool Output::makeContext(const ALCint* extraAttributes)
{
    ALCint attributes[16] = {ALC_MONO_SOURCES, kSourcesWanted, ALC_STEREO_SOURCES, kSourcesWanted};
    int count = 4;
    for (const ALCint* a = extraAttributes; a && *a; a += 2) {
        attributes[count++] = a[0];
        attributes[count++] = a[1];
    }
    attributes[count] = 0;
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        context = nullptr;
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    return true;
}

Output& output()
{
    static Output instance;
    return instance;
}

bool ensureOutput()
{
    Output& out = output();
    if (!out.opened) {
        out.opened = true;
        out.device = alcOpenDevice(nullptr);
        if (out.device)
            out.makeContext(nullptr);
        if (!out.context)
            qCWarning(lcSound, "no OpenAL output device opens: sounds are silent");
    }
    return out.context != nullptr;
}

void check(const char* step)
{
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        throw KivError(
            ErrInvalidProcedureCall,
            QStringLiteral("OpenAL %1 failed: %2").arg(QLatin1String(step), QString::fromLatin1(alGetString(error))));
}

qint64& heldBytes()
{
    static qint64 bytes = 0;
    return bytes;
}

ALuint newSource()
{
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Left and right go straight to the speakers, as the titles' sounds
    // were mixed for, instead of being placed in a virtual room.
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        return 0;
    }
    return source;
}

void setSourceVolume(ALuint source, qint32 volume)
{
    volume = qBound(kSilentVolume, volume, 0);
    const float gain = volume <= kSilentVolume ? 0.0f : float(std::pow(10.0, volume / 2000.0));
    alGetError();
    alSourcef(source, AL_GAIN, gain);
    check("set volume");
}

void PositionSmoother::restart()
{
    // The mixer reports offset 0 until its first period has run.
    anchor_ = 0;
    sinceAnchor_.start();
}

qint64 PositionSmoother::smoothed(qint64 offset, qint64 frames, int sampleRate)
{
    if (!smooth_)
        return offset;
    if (!sinceAnchor_.isValid())
        restart();
    // However late the mixer is (a loaded machine can hold its thread back
    // for a long while), a playing sound moves on with the clock from the
    // furthest point known, never back, and stays inside the sound: it ends
    // when the source stops. A report ahead of the clock moves that point.
    const qint64 byClock = anchor_ + sinceAnchor_.nsecsElapsed() * sampleRate / 1000000000;
    if (offset > byClock) {
        anchor_ = offset;
        sinceAnchor_.start();
    }
    const qint64 position = qMax(offset, byClock);
    const qint64 last = frames > 1 ? frames - 1 : offset;
    return qMin(position, last);
}

} // namespace kiv::openal
