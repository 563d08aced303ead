#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <QElapsedTimer>
#include <QtGlobal>

namespace kiv::openal {

// The process's one OpenAL device and context, opened on first use and
// shared by every sound control: two contexts on one device hand out the same
// source ids, so a control with the wrong context current would silently
// address another control's sound.
struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool opened = false; // an open was tried

    ~Output();
    // Make the context on the opened device with `extraAttributes` (pairs,
    // ending in 0); closes the device and gives false when that fails.
    bool makeContext(const ALCint* extraAttributes);
};

Output& output();
// Open the default device once; whether there is a context to play on.
bool ensureOutput();

// Raise the pending OpenAL error, if any, as a KivError naming the step.
void check(const char* step);

// Bytes of decoded samples held in OpenAL buffers for every control.
qint64& heldBytes();

// A new source that sends left and right straight to the speakers, or 0
// when OpenAL cannot make one.
ALuint newSource();
// Set a source's gain for a volume in hundredths of a decibel, clamped to
// [-10000, 0] (-10000 is silence).
void setSourceVolume(ALuint source, qint32 hundredthsOfDecibel);

// A real device moves a source's reported offset once per mixing period
// (about 20 ms), so two reads 10 ms apart often see the same offset, which
// callers would take for the end. Between updates the position goes on with
// the clock, never back, and inside the sound. On the
// loopback device, which mixes only on demand, offsets are taken as they are.
class PositionSmoother {
public:
    explicit PositionSmoother(bool smooth) : smooth_(smooth) {}

    // The play has (re)started at offset 0.
    void restart();
    // The position for a reported `offset` of a sound of `frames` frames at
    // `sampleRate`.
    qint64 smoothed(qint64 offset, qint64 frames, int sampleRate);

private:
    bool smooth_;
    // The furthest position known and when it was reached.
    qint64 anchor_ = 0;
    QElapsedTimer sinceAnchor_;
};

} // namespace kiv::openal
