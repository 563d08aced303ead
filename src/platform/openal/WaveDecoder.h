#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace kiv::openal {

// A sound file opened for decoding to interleaved 16-bit stereo, a piece at
// a time. Mono files are copied to both channels, so that they play as loud
// as the title made them. The frames decoded are what counts: the length a
// header states (which compressed formats such as FLAC may state otherwise,
// and a damaged file may overstate) is never relied on.
class WaveDecoder {
public:
    // Open a sound file; nothing when it is missing, unreadable, no sound,
    // has more than two channels or an impossible sample rate, and then
    // `problem` (when given) says which.
    static std::unique_ptr<WaveDecoder> open(const QString& localPath, QString* problem = nullptr);
    ~WaveDecoder();
    WaveDecoder(const WaveDecoder&) = delete;
    WaveDecoder& operator=(const WaveDecoder&) = delete;

    int sampleRate() const { return sampleRate_; }
    // Bytes of one frame in the file's own format: play positions are
    // reported in the file's bytes, not in the decoded ones.
    int fileBlockAlign() const { return fileBlockAlign_; }

    // Decode up to `frames` further frames, appending them to `samples`
    // (left, right, left, right...). How many were decoded: 0 at the end of
    // the sound, or when the rest of the file cannot be decoded.
    qint64 decode(qint64 frames, std::vector<qint16>& samples);
    // Go to a frame (0 for the first); false when the file cannot.
    bool seek(qint64 frame);

private:
    struct File;
    WaveDecoder(std::unique_ptr<File> file, int channels, int sampleRate, int fileBlockAlign);

    std::unique_ptr<File> file_;
    int channels_;
    int sampleRate_;
    int fileBlockAlign_;
    std::vector<qint16> mono_;
};

// A whole sound file, decoded.
struct DecodedSound {
    std::vector<qint16> samples; // left, right, left, right...
    int sampleRate = 0;
    qint64 frames = 0;
    int fileBlockAlign = 0;
};

// Decode a whole sound file, or nothing when it does not open (see
// WaveDecoder::open), holds no frames or is longer than any title's sound;
// then `problem` (when given) says which. A truncated file gives the frames
// that are really there.
std::optional<DecodedSound> decodeWaveFile(const QString& localPath, QString* problem = nullptr);

} // namespace kiv::openal
