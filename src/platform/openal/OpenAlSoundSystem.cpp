#include "platform/openal/OpenAlSoundSystem.h"

#include "platform/KivError.h"
#include "platform/openal/OpenAlOutput.h"
#include "platform/openal/OpenAlStream.h"
#include "platform/openal/WaveDecoder.h"

#include <AL/alext.h>
#include <QDateTime>
#include <QFileInfo>
#include <map>
#include <tuple>

namespace kiv::openal {
namespace {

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
        : samples_(std::move(samples)), source_(source), smoother_(smoothPosition)
    {
    }

    ~OpenAlBuffer() override
    {
        if (output().context) {
            alSourceStop(source_);
            alDeleteSources(1, &source_);
        }
    }

    void setVolume(qint32 volume) override { setSourceVolume(source_, volume); }

    void play(bool looping) override
    {
        // alSourcePlay restarts a playing source; a playing sound must go
        // on, unless it has played once to its end by the clock: a loaded
        // machine can hold the mixer back, which then still plays the last
        // samples of a sound whose end its owner has already seen.
        const bool playedOut = status() == PlayingOnce && position() >= lastFramePosition();
        alGetError();
        alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        if (state() != AL_PLAYING || playedOut) {
            alSourcePlay(source_);
            smoother_.restart();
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
        return smoother_.smoothed(offset, samples_->frames, samples_->sampleRate) * samples_->fileBlockAlign;
    }

private:
    // The position of the sound's last frame, where a sound that has played
    // to its end rests while its source still plays.
    qint64 lastFramePosition() const
    {
        return (samples_->frames > 1 ? samples_->frames - 1 : 0) * samples_->fileBlockAlign;
    }

    ALint state() const
    {
        alGetError();
        ALint value = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &value);
        check("read state");
        return value;
    }

    std::shared_ptr<SharedSamples> samples_;
    ALuint source_;
    mutable PositionSmoother smoother_;
};

class OpenAlDevice : public SoundDevice {
public:
    std::unique_ptr<SoundBuffer> load(const QString& localPath, const SoundBufferOptions& options) override
    {
        if (!ensureOutput())
            return nullptr;
        if (!options.staticBuffer)
            return OpenAlStream::open(localPath);
        std::shared_ptr<SharedSamples> samples = samplesOf(localPath);
        if (!samples)
            return nullptr;
        const ALuint source = newSource();
        if (!source)
            return nullptr;
        alSourcei(source, AL_BUFFER, ALint(samples->buffer));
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
