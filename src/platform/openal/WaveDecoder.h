#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace kiv::openal {

// A whole sound file decoded to interleaved 16-bit stereo: mono files are
// copied to both channels so that they play as loud as the title made them.
struct DecodedSound {
    std::vector<qint16> samples; // left, right, left, right...
    int sampleRate = 0;
    qint64 frames = 0;
    // Bytes of one frame in the file's own format: play positions are
    // reported in the file's bytes, not in the decoded ones.
    int fileBlockAlign = 0;
};

// Decode a sound file, or nothing when it is missing, unreadable, holds no
// frames, has more than two channels, or claims a size it cannot hold; then
// `problem` (when given) says which. A truncated file gives the frames that
// are really there.
std::optional<DecodedSound> decodeWaveFile(const QString& localPath, QString* problem = nullptr);

} // namespace kiv::openal
