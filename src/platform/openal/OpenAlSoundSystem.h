#pragma once

#include "platform/SoundDevice.h"

#include <QtGlobal>

namespace kiv::openal {

// Sound output on OpenAL Soft. The process has one OpenAL device and one
// context, opened on first use and shared by every sound control: two
// contexts on one device hand out the same source ids, so a control with the
// wrong context current would silently address another control's sound.
// Each control's SoundDevice owns its own sources; the decoded samples of a
// static sound's file (same path, size and modification time) are shared
// between controls, and streamed sounds are decoded as they play
// (OpenAlStream).
class OpenAlSoundSystem : public SoundSystem {
public:
    std::unique_ptr<SoundDevice> openDevice() override;
    // 1 when the default output device opened, else 0. The device lists are
    // not asked: they name a default device even on machines without one.
    int outputDeviceCount() override;
    // It decodes the file as a device does.
    QString fileProblem(const QString& localPath) override;

    // Make the process's output a loopback device rendering 16-bit stereo at
    // `sampleRate` on demand instead of the default device (for checks of
    // the real mix). Only before any output was opened; false when OpenAL
    // cannot make a loopback device.
    static bool useLoopback(int sampleRate);
    // Mix the next `frames` stereo frames of the loopback device into
    // `samples` (2 * frames values).
    static void renderLoopback(qint16* samples, int frames);

    // Bytes of decoded samples held for all controls of the process (whole
    // static sounds and the pieces queued of streamed ones).
    static qint64 decodedBytesHeld();
};

} // namespace kiv::openal
