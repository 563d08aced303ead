#include "platform/openal/OpenAlStream.h"

#include "platform/openal/WaveDecoder.h"

#include <numeric>

namespace kiv::openal {
namespace {

// Pieces of a quarter of a second: eight queued are two seconds ahead, two
// are decoded when a play starts.
constexpr int kPiecesPerSecond = 4;
constexpr int kPiecesQueued = 8;
constexpr int kPiecesAtStart = 2;
constexpr int kRefillMilliseconds = 100;
constexpr int kBytesPerFrame = 4; // 16-bit stereo

} // namespace

std::unique_ptr<OpenAlStream> OpenAlStream::open(const QString& localPath)
{
    std::unique_ptr<WaveDecoder> decoder = WaveDecoder::open(localPath);
    if (!decoder)
        return nullptr;
    // A sound that decodes to nothing is no sound, as a whole load says.
    std::vector<qint16> first;
    if (decoder->decode(1, first) == 0 || !decoder->seek(0))
        return nullptr;
    const ALuint source = newSource();
    if (!source)
        return nullptr;
    std::vector<ALuint> buffers(kPiecesQueued);
    alGenBuffers(kPiecesQueued, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        return nullptr;
    }
    return std::unique_ptr<OpenAlStream>(new OpenAlStream(std::move(decoder), source, std::move(buffers)));
}

OpenAlStream::OpenAlStream(std::unique_ptr<WaveDecoder> decoder, ALuint source, std::vector<ALuint> buffers)
    : decoder_(std::move(decoder)), source_(source), buffers_(std::move(buffers)), free_(buffers_),
      smoother_(!output().loopback)
{
    refillTimer_.setObjectName(QStringLiteral("Timer_stream"));
    refillTimer_.setInterval(kRefillMilliseconds);
    refillTimer_.callOnTimeout([this] { refill(); });
}

OpenAlStream::~OpenAlStream()
{
    heldBytes() -= queuedBytes_;
    if (!output().context)
        return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
}

void OpenAlStream::setVolume(qint32 volume)
{
    setSourceVolume(source_, volume);
}

void OpenAlStream::play(bool looping)
{
    if (!playing_) {
        looping_ = looping;
        startAt(0);
        return;
    }
    // A playing sound goes on; only its looping changes. The pieces queued
    // ahead were decoded for the old looping, so a sound that stops looping
    // goes on from where it is without them.
    if (looping_ && !looping) {
        const qint64 frame = position() / decoder_->fileBlockAlign();
        looping_ = false;
        startAt(frame);
        return;
    }
    if (looping)
        decodedToEnd_ = false; // the end of this pass is no longer the end
    looping_ = looping;
    refill();
}

void OpenAlStream::startAt(qint64 frame)
{
    alGetError();
    clearQueue();
    playing_ = false;
    nextFrame_ = frame;
    decodedToEnd_ = !decoder_->seek(frame);
    for (int i = 0; i < kPiecesAtStart && !free_.empty() && queuePiece(free_.back()); ++i)
        free_.pop_back();
    if (queued_.empty()) {
        refillTimer_.stop();
        return;
    }
    alSourcePlay(source_);
    smoother_.restart();
    playing_ = true;
    refillTimer_.start();
    check("play");
}

void OpenAlStream::stop()
{
    alSourceStop(source_);
    clearQueue();
    playing_ = false;
    refillTimer_.stop();
}

qint32 OpenAlStream::status() const
{
    refill();
    if (!playing_)
        return Stopped;
    return looping_ ? PlayingLooping : PlayingOnce;
}

qint64 OpenAlStream::position() const
{
    refill();
    if (!playing_ || queued_.empty())
        return 0;
    alGetError();
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    check("read position");
    // The offset counts from the first piece still queued.
    const qint64 queuedFrames = std::accumulate(queued_.begin(), queued_.end(), qint64(0),
                                                [](qint64 sum, const Piece& piece) { return sum + piece.frames; });
    qint64 within = smoother_.smoothed(offset, queuedFrames, decoder_->sampleRate());
    for (const Piece& piece : queued_) {
        if (within < piece.frames)
            return (piece.firstFrame + within) * decoder_->fileBlockAlign();
        within -= piece.frames;
    }
    const Piece& last = queued_.back();
    return (last.firstFrame + last.frames - 1) * decoder_->fileBlockAlign();
}

bool OpenAlStream::queuePiece(ALuint buffer) const
{
    if (decodedToEnd_)
        return false;
    const qint64 pieceFrames = qMax(1, decoder_->sampleRate() / kPiecesPerSecond);
    samples_.clear();
    qint64 frames = decoder_->decode(pieceFrames, samples_);
    if (frames == 0 && looping_ && nextFrame_ > 0 && decoder_->seek(0)) {
        nextFrame_ = 0;
        frames = decoder_->decode(pieceFrames, samples_);
    }
    if (frames == 0) {
        decodedToEnd_ = true;
        return false;
    }
    const qint64 bytes = frames * kBytesPerFrame;
    alBufferData(buffer, AL_FORMAT_STEREO16, samples_.data(), ALsizei(bytes), decoder_->sampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        decodedToEnd_ = true;
        return false;
    }
    queued_.push_back({buffer, nextFrame_, frames});
    nextFrame_ += frames;
    queuedBytes_ += bytes;
    heldBytes() += bytes;
    return true;
}

void OpenAlStream::refill() const
{
    if (!playing_)
        return;
    alGetError();
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !queued_.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        const qint64 bytes = queued_.front().frames * kBytesPerFrame;
        queued_.pop_front();
        queuedBytes_ -= bytes;
        heldBytes() -= bytes;
        free_.push_back(buffer);
    }
    while (!free_.empty() && queuePiece(free_.back()))
        free_.pop_back();
    const ALint state = sourceState();
    if (state == AL_PLAYING)
        return;
    if (queued_.empty()) { // played to its end
        playing_ = false;
        refillTimer_.stop();
    } else if (state == AL_STOPPED) { // the queue ran dry before this refill
        alSourcePlay(source_);
    }
}

void OpenAlStream::clearQueue() const
{
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    queued_.clear();
    free_ = buffers_;
    heldBytes() -= queuedBytes_;
    queuedBytes_ = 0;
}

ALint OpenAlStream::sourceState() const
{
    ALint value = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &value);
    return value;
}

} // namespace kiv::openal
