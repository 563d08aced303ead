#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QString>
#include <functional>
#include <memory>

namespace kiv {

// Volumes of sound buffers are attenuations in hundredths of a decibel:
// 0 is full volume, kSilentVolume and anything below it is silence.
inline constexpr qint32 kSilentVolume = -10000;

// How a buffer will be used. Static buffers are played many times (effects)
// and hold the whole sound; streamed ones are longer sounds played once or
// looping, decoded as they play so that a long one holds little. Global
// focus asks
// that the sound keep playing while another application is active, which
// every buffer does here; the flag is kept for the callers' sake.
struct SoundBufferOptions {
    bool staticBuffer = true;
    bool globalFocus = false;
};

// One loaded sound, ready to play.
//
// Every operation but stop() raises KivError when the sound output fails
// underneath; stopping a lost sound has nothing left to do.
class KIV_EXPORT SoundBuffer {
public:
    // Status values as callers test them.
    enum Status : qint32 { Stopped = 0, PlayingOnce = 1, PlayingLooping = 5 };

    virtual ~SoundBuffer() = default;

    // Takes effect at once, also while playing; clamped to [-10000, 0].
    virtual void setVolume(qint32 hundredthsOfDecibel) = 0;
    // Start playing from the current position. A buffer that is already
    // playing is not restarted; only its looping changes.
    virtual void play(bool looping) = 0;
    // Silence the buffer; the next play starts from the beginning.
    virtual void stop() = 0;
    // PlayingOnce, PlayingLooping, or Stopped (which includes "ended").
    virtual qint32 status() const = 0;
    // The play position in bytes of the file's own sample format (frames
    // times the file's block alignment); 0 when stopped or ended.
    virtual qint64 position() const = 0;
};

// The sound output of one sound control: it owns the buffers it loads.
class KIV_EXPORT SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Load a sound file (a local path). nullptr when the file is missing,
    // unreadable, empty, or not a mono or stereo sound.
    virtual std::unique_ptr<SoundBuffer> load(const QString& localPath, const SoundBufferOptions& options) = 0;
};

// The process's sound output, from which each sound control opens its own
// device.
class KIV_EXPORT SoundSystem : public ServiceInterface {
public:
    // A device of the default output, or nullptr when there is none.
    virtual std::unique_ptr<SoundDevice> openDevice() = 0;
    // The number of usable output devices (0 on a machine without sound).
    virtual int outputDeviceCount() = 0;
    // Why a sound file would not load into a device of this system: "" when
    // it would.
    virtual QString fileProblem(const QString& localPath) = 0;
};

} // namespace kiv
