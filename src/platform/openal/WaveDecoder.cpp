#include "platform/openal/WaveDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <sndfile.h>

namespace kiv::openal {
namespace {

// Longer than any title's sound (an hour at 48 kHz): a file that decodes to
// more is no sound of a title, and holding it whole would take gigabytes.
constexpr qint64 kMaxFrames = qint64(48000) * 3600;
constexpr int kMaxSampleRate = 384000;
constexpr qint64 kDecodeChunkFrames = 65536;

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

} // namespace

struct WaveDecoder::File {
    SNDFILE* handle;
    ~File() { sf_close(handle); }
};

WaveDecoder::WaveDecoder(std::unique_ptr<File> file, int channels, int sampleRate, int fileBlockAlign)
    : file_(std::move(file)), channels_(channels), sampleRate_(sampleRate), fileBlockAlign_(fileBlockAlign)
{
}

WaveDecoder::~WaveDecoder() = default;

std::unique_ptr<WaveDecoder> WaveDecoder::open(const QString& localPath, QString* problem)
{
    const auto fail = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return nullptr;
    };
    const QFileInfo info(localPath);
    if (!info.isFile())
        return fail(QStringLiteral("no such file"));
    if (info.size() == 0)
        return fail(QStringLiteral("empty file"));
    SF_INFO format{};
    SNDFILE* handle = sf_open(QFile::encodeName(localPath).constData(), SFM_READ, &format);
    if (!handle)
        return fail(QString::fromUtf8(sf_strerror(nullptr)));
    std::unique_ptr<File> file(new File{handle});
    if (format.channels < 1 || format.channels > 2)
        return fail(QStringLiteral("%1 channels (mono or stereo only)").arg(format.channels));
    if (format.samplerate <= 0 || format.samplerate > kMaxSampleRate)
        return fail(QStringLiteral("sample rate %1 Hz").arg(format.samplerate));
    const int sampleBytes = bytesPerSample(format.format);
    const int blockAlign = (sampleBytes > 0 ? sampleBytes : 2) * format.channels;
    return std::unique_ptr<WaveDecoder>(
        new WaveDecoder(std::move(file), format.channels, format.samplerate, blockAlign));
}

qint64 WaveDecoder::decode(qint64 frames, std::vector<qint16>& samples)
{
    if (frames <= 0)
        return 0;
    const std::size_t start = samples.size();
    if (channels_ == 2) {
        samples.resize(start + std::size_t(frames) * 2);
        const sf_count_t got = sf_readf_short(file_->handle, samples.data() + start, frames);
        samples.resize(start + std::size_t(std::max<sf_count_t>(got, 0)) * 2);
        return std::max<sf_count_t>(got, 0);
    }
    mono_.resize(std::size_t(frames));
    const sf_count_t got = std::max<sf_count_t>(sf_readf_short(file_->handle, mono_.data(), frames), 0);
    samples.resize(start + std::size_t(got) * 2);
    for (sf_count_t i = 0; i < got; ++i)
        samples[start + std::size_t(i) * 2] = samples[start + std::size_t(i) * 2 + 1] = mono_[std::size_t(i)];
    return got;
}

bool WaveDecoder::seek(qint64 frame)
{
    return sf_seek(file_->handle, frame, SEEK_SET) == frame;
}

std::optional<DecodedSound> decodeWaveFile(const QString& localPath, QString* problem)
{
    const std::unique_ptr<WaveDecoder> decoder = WaveDecoder::open(localPath, problem);
    if (!decoder)
        return std::nullopt;
    DecodedSound sound;
    sound.sampleRate = decoder->sampleRate();
    sound.fileBlockAlign = decoder->fileBlockAlign();
    while (const qint64 got = decoder->decode(kDecodeChunkFrames, sound.samples)) {
        sound.frames += got;
        if (sound.frames > kMaxFrames) {
            if (problem)
                *problem = QStringLiteral("longer than an hour");
            return std::nullopt;
        }
    }
    if (sound.frames == 0) {
        if (problem)
            *problem = QStringLiteral("no sound data");
        return std::nullopt;
    }
    sound.samples.shrink_to_fit();
    return sound;
}

} // namespace kiv::openal
