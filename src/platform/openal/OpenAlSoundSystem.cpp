#include "platform/openal/OpenAlSoundSystem.h"

#include "platform/KivError.h"
#include "platform/openal/WaveDecoder.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cmath>
#include <map>
#include <tuple>

namespace kiv::openal {
namespace {

// Sources of the process's one context. OpenAL Soft grants 256 unless
// asked; every loaded sound of every open window holds one.
constexpr ALCint kSourcesWanted = 2048;

// The process's one OpenAL device and context.
struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool opened = false; // an open was tried

    ~Output()
    {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }

    bool makeContext(const ALCint* extraAttributes)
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
};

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
    }
    return out.context != nullptr;
}

// Raise the pending OpenAL error, if any, as a KivError naming the step.
void check(const char* step)
{
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        throw KivError(
            ErrInvalidProcedureCall,
            QStringLiteral("OpenAL %1 failed: %2").arg(QLatin1String(step), QString::fromLatin1(alGetString(error))));
}

// The samples of one file in an OpenAL buffer, shared by every source that
// plays the file.
struct SharedSamples {
    ALuint buffer = 0;
    qint64 bytes = 0;
    qint64 frames = 0;
    int sampleRate = 0;
    int fileBlockAlign = 0;

    ~SharedSamples();
};

qint64& heldBytes()
{
    static qint64 bytes = 0;
    return bytes;
}

SharedSamples::~SharedSamples()
{
    heldBytes() -= bytes;
    if (output().context)
        alDeleteBuffers(1, &buffer);
}

// Files are the same sound when path, size and modification time agree: a
// title never changes a sound while it runs, and a developer replacing one
// gets the new one in windows opened afterwards.
using SampleKey = std::tuple<QString, qint64, qint64>;

std::shared_ptr<SharedSamples> samplesOf(const QString& localPath)
{
    static std::map<SampleKey, std::weak_ptr<SharedSamples>> cache;
    const QFileInfo info(localPath);
    const SampleKey key{info.absoluteFilePath(), info.size(), info.lastModified().toMSecsSinceEpoch()};
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto alive = it->second.lock())
            return alive;
        cache.erase(it);
    }
    const std::optional<DecodedSound> decoded = decodeWaveFile(localPath);
    if (!decoded)
        return nullptr;
    auto samples = std::make_shared<SharedSamples>();
    alGetError();
    alGenBuffers(1, &samples->buffer);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    samples->bytes = qint64(decoded->samples.size() * sizeof(qint16));
    heldBytes() += samples->bytes;
    samples->frames = decoded->frames;
    samples->sampleRate = decoded->sampleRate;
    samples->fileBlockAlign = decoded->fileBlockAlign;
    alBufferData(samples->buffer, AL_FORMAT_STEREO16, decoded->samples.data(), ALsizei(samples->bytes),
                 decoded->sampleRate);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    cache[key] = samples;
    return samples;
}

// One source playing shared samples.
class OpenAlBuffer : public SoundBuffer {
public:
    OpenAlBuffer(std::shared_ptr<SharedSamples> samples, ALuint source, bool smoothPosition)
        : samples_(std::move(samples)), source_(source), smoothPosition_(smoothPosition)
    {
    }

    ~OpenAlBuffer() override
    {
        if (output().context) {
            alSourceStop(source_);
            alDeleteSources(1, &source_);
        }
    }

    void setVolume(qint32 volume) override
    {
        volume = qBound(kSilentVolume, volume, 0);
        const float gain = volume <= kSilentVolume ? 0.0f : float(std::pow(10.0, volume / 2000.0));
        alGetError();
        alSourcef(source_, AL_GAIN, gain);
        check("set volume");
    }

    void play(bool looping) override
    {
        alGetError();
        alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        // alSourcePlay restarts a playing source; a playing sound must go on.
        if (state() != AL_PLAYING) {
            alSourcePlay(source_);
            // The mixer reports offset 0 until its first period has run.
            lastOffset_ = 0;
            sinceOffset_.start();
        }
        check("play");
    }

    void stop() override { alSourceStop(source_); }

    qint32 status() const override
    {
        if (state() != AL_PLAYING)
            return Stopped;
        ALint looping = AL_FALSE;
        alGetSourcei(source_, AL_LOOPING, &looping);
        check("read status");
        return looping ? PlayingLooping : PlayingOnce;
    }

    qint64 position() const override
    {
        if (state() != AL_PLAYING)
            return 0;
        ALint offset = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        check("read position");
        return smoothed(offset) * samples_->fileBlockAlign;
    }

private:
    ALint state() const
    {
        alGetError();
        ALint value = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &value);
        check("read state");
        return value;
    }

    // A real device moves the reported offset once per mixing period (about
    // 20 ms), so two reads 10 ms apart often see the same offset, which
    // callers would take for the end. Between updates the position goes on
    // with the clock, staying below the next update and inside the sound.
    qint64 smoothed(ALint offset) const
    {
        if (!smoothPosition_)
            return offset;
        if (offset != lastOffset_) {
            lastOffset_ = offset;
            sinceOffset_.start();
            return offset;
        }
        const qint64 frames = samples_->frames;
        const qint64 ahead = qMin(sinceOffset_.elapsed(), qint64(50)) * samples_->sampleRate / 1000;
        const qint64 position = offset + ahead;
        return position < frames ? position : (frames > 1 ? frames - 1 : offset);
    }

    std::shared_ptr<SharedSamples> samples_;
    ALuint source_;
    bool smoothPosition_;
    mutable ALint lastOffset_ = 0;
    mutable QElapsedTimer sinceOffset_;
};

class OpenAlDevice : public SoundDevice {
public:
    std::unique_ptr<SoundBuffer> load(const QString& localPath, const SoundBufferOptions&) override
    {
        if (!ensureOutput())
            return nullptr;
        std::shared_ptr<SharedSamples> samples = samplesOf(localPath);
        if (!samples)
            return nullptr;
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            return nullptr;
        alSourcei(source, AL_BUFFER, ALint(samples->buffer));
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Left and right go straight to the speakers, as the titles' sounds
        // were mixed for, instead of being placed in a virtual room.
        if (alIsExtensionPresent("AL_SOFT_direct_channels"))
            alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &source);
            return nullptr;
        }
        return std::make_unique<OpenAlBuffer>(std::move(samples), source, !output().loopback);
    }
};

} // namespace

std::unique_ptr<SoundDevice> OpenAlSoundSystem::openDevice()
{
    if (!ensureOutput())
        return nullptr;
    return std::make_unique<OpenAlDevice>();
}

int OpenAlSoundSystem::outputDeviceCount()
{
    return ensureOutput() ? 1 : 0;
}

QString OpenAlSoundSystem::fileProblem(const QString& localPath)
{
    QString problem;
    return decodeWaveFile(localPath, &problem) ? QString() : problem;
}

bool OpenAlSoundSystem::useLoopback(int sampleRate)
{
    Output& out = output();
    if (out.opened)
        return out.loopback && out.context;
    out.opened = true;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback)
        return false;
    out.device = openLoopback(nullptr);
    if (!out.device)
        return false;
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    out.loopback = out.makeContext(format);
    return out.loopback;
}

void OpenAlSoundSystem::renderLoopback(qint16* samples, int frames)
{
    Output& out = output();
    if (!out.loopback)
        return;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(out.device, "alcRenderSamplesSOFT"));
    if (render)
        render(out.device, samples, frames);
}

qint64 OpenAlSoundSystem::decodedBytesHeld()
{
    return heldBytes();
}

} // namespace kiv::openal
