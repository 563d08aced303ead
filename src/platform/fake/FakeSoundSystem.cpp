#include "platform/fake/FakeSoundSystem.h"

#include "platform/KivError.h"

#include <QFile>
#include <QFileInfo>

namespace kiv::fake {
namespace {

constexpr qint64 kWaveHeaderBytes = 44;
constexpr qint64 kBlockAlign = 4;

class FakeSoundBuffer : public SoundBuffer {
public:
    FakeSoundBuffer(const FakeSoundSystem& system, std::shared_ptr<FakeBufferState> state)
        : system_(system), state_(std::move(state))
    {
    }
    ~FakeSoundBuffer() override { state_->destroyed = true; }

    void setVolume(qint32 volume) override { state_->volume = qBound(kSilentVolume, volume, 0); }

    void play(bool looping) override
    {
        if (state_->failPlay) {
            state_->failPlay = false;
            throw KivError(ErrInvalidProcedureCall, QStringLiteral("fake play failed"));
        }
        ++state_->plays;
        settle();
        state_->looping = looping;
        if (!state_->playing) {
            state_->playing = true;
            state_->startedAt = system_.now();
            ++state_->starts;
        }
    }

    void stop() override
    {
        ++state_->stops;
        state_->playing = false;
    }

    qint32 status() const override
    {
        settle();
        if (!state_->playing)
            return Stopped;
        return state_->looping ? PlayingLooping : PlayingOnce;
    }

    qint64 position() const override
    {
        settle();
        if (!state_->playing)
            return 0;
        return playedBytes() % state_->bytes;
    }

private:
    qint64 playedBytes() const
    {
        const qint64 bytes = (system_.now() - state_->startedAt) * system_.bytesPerSecond / 1000;
        return bytes - bytes % kBlockAlign;
    }

    // A sound played once stops by itself at its end.
    void settle() const
    {
        if (state_->failReads)
            throw KivError(ErrInvalidProcedureCall, QStringLiteral("fake read failed"));
        if (state_->playing && !state_->looping && playedBytes() >= state_->bytes)
            state_->playing = false;
    }

    const FakeSoundSystem& system_;
    std::shared_ptr<FakeBufferState> state_;
};

} // namespace

class FakeSoundDevice : public SoundDevice {
public:
    explicit FakeSoundDevice(FakeSoundSystem& system) : system_(system) {}

    std::unique_ptr<SoundBuffer> load(const QString& localPath, const SoundBufferOptions& options) override
    {
        if (!FakeSoundSystem::loads(localPath))
            return nullptr;
        auto state = std::make_shared<FakeBufferState>();
        state->path = localPath;
        state->options = options;
        state->bytes = QFileInfo(localPath).size() - kWaveHeaderBytes;
        system_.buffers_.push_back(state);
        return std::make_unique<FakeSoundBuffer>(system_, std::move(state));
    }

private:
    FakeSoundSystem& system_;
};

std::unique_ptr<SoundDevice> FakeSoundSystem::openDevice()
{
    if (!deviceOpens)
        return nullptr;
    ++devicesOpened;
    return std::make_unique<FakeSoundDevice>(*this);
}

bool FakeSoundSystem::loads(const QString& localPath)
{
    QFile file(localPath);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "RIFF" && file.size() > kWaveHeaderBytes;
}

QString FakeSoundSystem::fileProblem(const QString& localPath)
{
    return loads(localPath) ? QString() : QStringLiteral("not a wave sound");
}

std::vector<std::shared_ptr<FakeBufferState>> FakeSoundSystem::buffersOf(const QString& path) const
{
    std::vector<std::shared_ptr<FakeBufferState>> found;
    for (const auto& buffer : buffers_)
        if (buffer->path == path)
            found.push_back(buffer);
    return found;
}

} // namespace kiv::fake
