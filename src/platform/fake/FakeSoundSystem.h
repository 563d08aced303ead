#pragma once

#include "../KivExport.h"
#include "../SoundDevice.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <vector>

namespace kiv::fake {

// What a fake buffer did, kept by the system for the test to read, also
// after the buffer is gone.
struct KIV_EXPORT FakeBufferState {
    QString path;
    SoundBufferOptions options;
    qint64 bytes = 0; // length of the sound in file bytes
    qint32 volume = 0;
    bool playing = false;
    bool looping = false;
    qint64 startedAt = 0;
    int plays = 0;  // calls of play(), including those on a playing buffer
    int starts = 0; // plays that started the sound from its beginning
    int stops = 0;
    bool destroyed = false;
    // Make status() and position() raise, as a lost device would.
    bool failReads = false;
    // Make the next play() raise.
    bool failPlay = false;
};

// A sound system for tests: sounds "play" by a clock the test advances, at
// `bytesPerSecond` of their file. A file loads when it exists and starts
// with "RIFF"; its sound is the bytes after the 44-byte wave header.
class KIV_EXPORT FakeSoundSystem : public SoundSystem {
public:
    std::unique_ptr<SoundDevice> openDevice() override;
    int outputDeviceCount() override { return deviceCount; }
    QString fileProblem(const QString& localPath) override;

    void advance(qint64 milliseconds) { now_ += milliseconds; }
    // From now on the clock also runs with real time, for tests that wait
    // in event loops the way a host does.
    void followRealTime() { realTime_.start(); }
    qint64 now() const { return now_ + (realTime_.isValid() ? realTime_.elapsed() : 0); }

    // Every buffer loaded through any of its devices, in load order.
    const std::vector<std::shared_ptr<FakeBufferState>>& buffers() const { return buffers_; }
    // The buffers loaded from one path.
    std::vector<std::shared_ptr<FakeBufferState>> buffersOf(const QString& path) const;

    int deviceCount = 1;
    bool deviceOpens = true;
    qint64 bytesPerSecond = 88200;
    int devicesOpened = 0;

private:
    friend class FakeSoundDevice;
    static bool loads(const QString& localPath);
    qint64 now_ = 0;
    QElapsedTimer realTime_;
    std::vector<std::shared_ptr<FakeBufferState>> buffers_;
};

} // namespace kiv::fake
