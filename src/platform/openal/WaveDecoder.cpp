#include "platform/openal/WaveDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sndfile.h>

namespace kiv::openal {
namespace {

// Longer than any title's sound (an hour at 48 kHz); a header that claims
// more is corrupt, and believing it would try to allocate gigabytes.
constexpr sf_count_t kMaxFrames = sf_count_t(48000) * 3600;
constexpr int kMaxSampleRate = 384000;

// Bytes per sample of a file's sample format; 0 when it is compressed and
// has no fixed size.
int bytesPerSample(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;
    }
}

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

} // namespace

std::optional<DecodedSound> decodeWaveFile(const QString& localPath, QString* problem)
{
    const auto fail = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const QFileInfo info(localPath);
    if (!info.isFile())
        return fail(QStringLiteral("no such file"));
    if (info.size() == 0)
        return fail(QStringLiteral("empty file"));
    SF_INFO format{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(QFile::encodeName(localPath).constData(), SFM_READ, &format));
    if (!file)
        return fail(QString::fromUtf8(sf_strerror(nullptr)));
    if (format.channels < 1 || format.channels > 2)
        return fail(QStringLiteral("%1 channels (mono or stereo only)").arg(format.channels));
    if (format.samplerate <= 0 || format.samplerate > kMaxSampleRate)
        return fail(QStringLiteral("sample rate %1 Hz").arg(format.samplerate));
    if (format.frames <= 0)
        return fail(QStringLiteral("no sound data"));
    const int sampleBytes = bytesPerSample(format.format);
    // For plain sample formats the frames must fit in the file itself.
    if (format.frames > kMaxFrames ||
        (sampleBytes > 0 && format.frames > info.size() / (sampleBytes * format.channels)))
        return fail(QStringLiteral("claims %1 frames, more than the file holds").arg(format.frames));

    std::vector<qint16> read(std::size_t(format.frames) * std::size_t(format.channels));
    const sf_count_t frames = sf_readf_short(file.get(), read.data(), format.frames);
    if (frames <= 0)
        return fail(QStringLiteral("no sound data could be read"));

    DecodedSound sound;
    sound.sampleRate = format.samplerate;
    sound.frames = frames;
    sound.fileBlockAlign = (sampleBytes > 0 ? sampleBytes : 2) * format.channels;
    if (format.channels == 2) {
        read.resize(std::size_t(frames) * 2);
        sound.samples = std::move(read);
    } else {
        sound.samples.resize(std::size_t(frames) * 2);
        for (sf_count_t i = 0; i < frames; ++i)
            sound.samples[std::size_t(i) * 2] = sound.samples[std::size_t(i) * 2 + 1] = read[std::size_t(i)];
    }
    return sound;
}

} // namespace kiv::openal
