#pragma once

#include "platform/SoundDevice.h"
#include "platform/openal/OpenAlOutput.h"

#include <QTimer>
#include <deque>
#include <memory>
#include <vector>

namespace kiv::openal {

class WaveDecoder;

// A longer sound played as it is decoded: a few pieces of a quarter of a
// second each are queued on the source and refilled as they are played, so
// memory stays small and the same whatever the sound's length, and a first
// play decodes only its first pieces. The queue is topped up by a timer of
// the user-interface thread (Timer_stream) and by every read of the status
// or the position; two seconds are queued ahead, so a busy moment of that
// thread is not heard.
class OpenAlStream : public SoundBuffer {
public:
    // A stream of the file, or nullptr when it does not decode or OpenAL
    // cannot give it a source and buffers.
    static std::unique_ptr<OpenAlStream> open(const QString& localPath);
    ~OpenAlStream() override;

    void setVolume(qint32 hundredthsOfDecibel) override;
    void play(bool looping) override;
    void stop() override;
    qint32 status() const override;
    qint64 position() const override;

private:
    // One queued piece: where in the sound it starts and how long it is.
    struct Piece {
        ALuint buffer;
        qint64 firstFrame;
        qint64 frames;
    };

    OpenAlStream(std::unique_ptr<WaveDecoder> decoder, ALuint source, std::vector<ALuint> buffers);

    // Queue the sound from `frame` on and play it.
    void startAt(qint64 frame);
    // Take back the pieces played, queue new ones up to the queue's depth,
    // go on after a pause of the thread that emptied the queue, and notice
    // the end of a sound played once.
    void refill() const;
    // Decode the next piece into `buffer` and queue it; false at the end
    // of a sound played once (or of what can be decoded).
    bool queuePiece(ALuint buffer) const;
    void clearQueue() const;
    ALint sourceState() const;

    std::unique_ptr<WaveDecoder> decoder_;
    ALuint source_;
    std::vector<ALuint> buffers_;
    mutable std::vector<ALuint> free_;
    mutable std::deque<Piece> queued_;
    mutable std::vector<qint16> samples_;
    mutable qint64 nextFrame_ = 0; // of the sound, where the next piece starts
    mutable bool playing_ = false;
    mutable bool decodedToEnd_ = false;
    mutable qint64 queuedBytes_ = 0;
    bool looping_ = false;
    mutable PositionSmoother smoother_;
    mutable QTimer refillTimer_;
};

} // namespace kiv::openal
