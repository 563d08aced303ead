// The real sound device on OpenAL Soft's loopback device, which mixes on
// demand: what the buffers put into the mix, their status and positions, and
// the decoding of good and bad files.
#include "platform/openal/OpenAlSoundSystem.h"
#include "generator/WaveWriter.h"
#include "platform/SoundDevice.h"
#include "platform/openal/WaveDecoder.h"
#include "support/KivTest.h"

#include <QFile>
#include <QtEndian>
#include <cstdlib>
#include <sndfile.h>

namespace kiv::test {
namespace {

using openal::OpenAlSoundSystem;
// Frames per second of the loopback device. A 16-bit stereo frame is 4 bytes, so one second of it
// is 88200 bytes.
constexpr int kRate = 22050;

// Runs the sound system against a device that moves on only when render() asks for frames. Time is
// therefore counted in frames and not by the clock, and a test can say where a sound must be.
class OpenAlLoopback : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        // OpenAL reads its configuration once, at its first call.
        const QString config = tempPath(QStringLiteral("alsoft.conf"));
        writeFile(QStringLiteral("alsoft.conf"), "[general]\ndrivers = null\ndither = false\noutput-limiter = false\n");
        // Both variables must be set before useLoopback(), the first call into OpenAL here; set
        // later they would have no effect on it.
        qputenv("ALSOFT_CONF", QFile::encodeName(config));
        qputenv("ALSOFT_DRIVERS", "null");
        // A skip in SetUp() also keeps the test body from running, so no test meets an empty
        // device_.
        if (!OpenAlSoundSystem::useLoopback(kRate))
            GTEST_SKIP() << "OpenAL cannot make a loopback device";
        device_ = service<SoundSystem>().openDevice();
        ASSERT_TRUE(device_);
    }

    QString writeFile(const QString& name, const QByteArray& contents)
    {
        // The file is closed as it goes out of scope, so its contents are on disk before the
        // caller opens the path.
        QFile file(tempPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return file.fileName();
    }
    QString writeTone(const QString& name, double seconds, int channels)
    {
        return writeFile(name, sample::waveFile(sample::tone(441, seconds, 0.25, channels, kRate), channels, kRate));
    }
    std::unique_ptr<SoundBuffer> load(const QString& path)
    {
        auto buffer = device_->load(path, {});
        EXPECT_TRUE(buffer) << path.toStdString();
        return buffer;
    }

    // Mix `frames` and give the peak of each channel (full scale 1).
    static std::pair<double, double> render(int frames)
    {
        // Two samples to a frame, left then right.
        std::vector<qint16> mix(std::size_t(frames) * 2);
        OpenAlSoundSystem::renderLoopback(mix.data(), frames);
        int left = 0;
        int right = 0;
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            left = std::max(left, std::abs(int(mix[i])));
            right = std::max(right, std::abs(int(mix[i + 1])));
        }
        // 32768 is the size of the lowest 16-bit sample, so the result never exceeds 1. A tone
        // written at 0.25 should give about 0.25.
        return {left / 32768.0, right / 32768.0};
    }

    std::unique_ptr<SoundDevice> device_;
};

TEST_F(OpenAlLoopback, VolumesScaleTheMixAndApplyAtOnce)
{
    const QString path = writeTone(QStringLiteral("tone.kiv"), 1.0, 2);
    auto full = load(path);
    auto quieter = load(path);
    // One second of 16-bit stereo is 22050 * 4 = 88200 bytes; a copy for each buffer would make it
    // 176400.
    EXPECT_EQ(OpenAlSoundSystem::decodedBytesHeld(), kRate * 4) << "both buffers share one decoded copy";

    full->setVolume(0);
    full->play(false);
    // The start is mixed and thrown away, so that the peak is taken from a sound already under
    // way.
    render(1000);
    const double fullPeak = render(2000).first;
    full->stop();
    EXPECT_NEAR(fullPeak, 0.25, 0.01);

    quieter->setVolume(-600);
    quieter->play(false);
    render(1000);
    // -600 is -6 dB, and 10^(-6/20) is 0.501.
    EXPECT_NEAR(render(2000).first / fullPeak, 0.501, 0.01);
    quieter->setVolume(-10000);
    // These frames may still fade from the old volume. After them the silence has to be exact, not
    // just faint.
    render(100);
    EXPECT_EQ(render(2000), std::make_pair(0.0, 0.0));
}

TEST_F(OpenAlLoopback, MonoSoundsPlayOnBothChannelsAtFullLevel)
{
    auto mono = load(writeTone(QStringLiteral("mono.kiv"), 1.0, 1));
    mono->play(false);
    // With the next call 3000 frames are mixed in all, so the position should be near 6000 bytes,
    // give or take 64 frames.
    render(1000);
    const auto [left, right] = render(2000);
    EXPECT_NEAR(left, 0.25, 0.01);
    EXPECT_NEAR(right, 0.25, 0.01);
    // Positions count the file's bytes: two per mono frame.
    EXPECT_NEAR(double(mono->position()), 3000 * 2, 2 * 64);
}

TEST_F(OpenAlLoopback, StatusAndPositionFollowThePlay)
{
    // 0.1 s is 2205 frames. The first two renders reach 1000 and 1500, still inside the sound; the
    // third goes to 3705 and past its end.
    auto once = load(writeTone(QStringLiteral("short.kiv"), 0.1, 2));
    EXPECT_EQ(once->status(), SoundBuffer::Stopped);
    once->play(false);
    EXPECT_EQ(once->status(), SoundBuffer::PlayingOnce);
    render(1000);
    const qint64 after1000 = once->position();
    EXPECT_NEAR(double(after1000), 1000 * 4, 4 * 64);
    once->play(false);
    // Going on from frame 1000 gives about 6000 bytes, while a restart would give about 2000 and
    // fail the check.
    render(500);
    EXPECT_GT(once->position(), after1000) << "playing again does not restart";
    render(kRate / 10);
    EXPECT_EQ(once->status(), SoundBuffer::Stopped);
    EXPECT_EQ(once->position(), 0);

    once->play(true);
    // 5512 frames are two and a half rounds of the sound, so the position must have wrapped to
    // stay under its 8820 bytes.
    render(kRate / 4);
    EXPECT_EQ(once->status(), SoundBuffer::PlayingLooping);
    EXPECT_LT(once->position(), kRate / 10 * 4);
    once->stop();
    EXPECT_EQ(once->status(), SoundBuffer::Stopped);
    EXPECT_EQ(once->position(), 0);
}

TEST_F(OpenAlLoopback, BadFilesDoNotLoad)
{
    const QByteArray good = sample::waveFile(sample::tone(441, 0.5, 0.25, 2, kRate), 2, kRate);
    QByteArray absurd = good;
    qToLittleEndian<quint32>(0xFFFFFFF0u, absurd.data() + 40); // data chunk size
    QByteArray noRate = good;
    // Byte 24 is where a wave header keeps its sample rate.
    qToLittleEndian<quint32>(0u, noRate.data() + 24);
    const std::pair<const char*, QByteArray> bad[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("RIFF but really just a text file\n").repeated(20)},
        {"header only", good.left(44)},
        {"three channels", sample::waveFile(sample::tone(441, 0.1, 0.25, 3, kRate), 3, kRate)},
        {"no sample rate", noRate},
    };
    for (const auto& [name, contents] : bad) {
        const QString path = writeFile(QString::fromLatin1(name) + QStringLiteral(".kiv"), contents);
        EXPECT_FALSE(openal::decodeWaveFile(path)) << name;
        // Refusal is a null result both from the decoder and from the device.
        EXPECT_FALSE(device_->load(path, {})) << name;
    }
    EXPECT_FALSE(device_->load(tempPath(QStringLiteral("missing.kiv")), {}));

    // A header that promises more than the file holds gives what is there.
    for (const QByteArray& cut : {good.left(good.size() / 2), absurd}) {
        const auto decoded = openal::decodeWaveFile(writeFile(QStringLiteral("cut.kiv"), cut));
        ASSERT_TRUE(decoded);
        // What follows the 44-byte header, at 4 bytes a frame, is the most there can be. The
        // halved file has 22072 bytes, so at most 5507 frames.
        EXPECT_LE(decoded->frames, (cut.size() - 44) / 4);
        EXPECT_GT(decoded->frames, 0);
    }
}

// A valid FLAC file, written by libsndfile itself: its header's length is
// no promise of the size of the file, and its frames decode exactly as the
// same samples in a wave file do.
TEST_F(OpenAlLoopback, FlacSoundsLoadAsTheirWaveTwins)
{
    // 44100 is twice the device's rate, so playing this sound also needs a conversion of rate.
    const std::vector<qint16> samples = sample::tone(441, 3.0, 0.25, 2, 44100);
    const QString flac = tempPath(QStringLiteral("flac.kiv"));
    SF_INFO format{};
    format.samplerate = 44100;
    format.channels = 2;
    format.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(QFile::encodeName(flac).constData(), SFM_WRITE, &format);
    ASSERT_TRUE(out) << sf_strerror(nullptr);
    ASSERT_EQ(sf_writef_short(out, samples.data(), sf_count_t(samples.size() / 2)), sf_count_t(samples.size() / 2));
    // Closing completes the file, so it has to come before the decoding.
    sf_close(out);
    const QString wave = writeFile(QStringLiteral("wave.kiv"), sample::waveFile(samples, 2, 44100));

    QString problem;
    const auto fromFlac = openal::decodeWaveFile(flac, &problem);
    ASSERT_TRUE(fromFlac) << problem.toStdString();
    const auto fromWave = openal::decodeWaveFile(wave);
    ASSERT_TRUE(fromWave);
    EXPECT_EQ(fromFlac->frames, 132300);
    EXPECT_EQ(fromFlac->frames, fromWave->frames);
    EXPECT_EQ(fromFlac->samples, fromWave->samples);
    EXPECT_EQ(service<SoundSystem>().fileProblem(flac), QString());
    auto buffer = load(flac);
    ASSERT_TRUE(buffer);
    buffer->play(false);
    render(1000);
    EXPECT_NEAR(render(2000).first, 0.25, 0.01);
}

// Mix `seconds` of the loopback device into `mix`, a piece at a time,
// reading `buffer`'s status between pieces as a control's end watch does.
void renderPlaying(SoundBuffer& buffer, double seconds, std::vector<qint16>& mix)
{
    constexpr int kPiece = 735; // a 30th of a second
    const std::size_t start = mix.size();
    mix.resize(start + std::size_t(seconds * kRate) * 2);
    // The index counts samples, so a piece of 735 frames is a step of 1470. The minimum keeps a
    // last, shorter piece inside the vector.
    for (std::size_t at = start; at < mix.size(); at += kPiece * 2) {
        // The result is dropped on purpose: this call is the only contact with the buffer while it
        // is being mixed.
        buffer.status();
        OpenAlSoundSystem::renderLoopback(mix.data() + at, int(std::min<std::size_t>(kPiece, (mix.size() - at) / 2)));
    }
}

// A streamed sound is decoded as it plays, a few pieces ahead: what it
// holds stays the same whatever its length, and it sounds exactly as the
// same file loaded whole.
TEST_F(OpenAlLoopback, StreamedSoundsPlayAsTheWholeFileInLittleMemory)
{
    const QString path = writeTone(QStringLiteral("long.kiv"), 6.0, 2);
    std::vector<qint16> whole;
    {
        // The inner scope destroys the loaded buffer before the bytes held are counted below.
        auto loaded = load(path);
        loaded->play(false);
        renderPlaying(*loaded, 6.5, whole);
        EXPECT_EQ(loaded->status(), SoundBuffer::Stopped);
    }
    const qint64 before = OpenAlSoundSystem::decodedBytesHeld();
    // The options {false, false} give a streamed buffer here, where load() passes {}.
    auto streamed = device_->load(path, {false, false});
    ASSERT_TRUE(streamed);
    EXPECT_EQ(OpenAlSoundSystem::decodedBytesHeld(), before) << "nothing decoded before the play";
    streamed->play(false);
    std::vector<qint16> mix;
    qint64 mostHeld = 0;
    qint64 lastPosition = -1;
    for (int second = 0; second < 5; ++second) {
        renderPlaying(*streamed, 1.0, mix);
        mostHeld = std::max(mostHeld, OpenAlSoundSystem::decodedBytesHeld() - before);
        EXPECT_EQ(streamed->status(), SoundBuffer::PlayingOnce) << second;
        const qint64 position = streamed->position();
        // The position may be off by one rendered piece, a 30th of a second, and 64 bytes more.
        EXPECT_NEAR(double(position), (second + 1) * kRate * 4.0, kRate * 4.0 / 30 + 64) << second;
        EXPECT_GT(position, lastPosition);
        lastPosition = position;
    }
    // That is 176400 bytes, against 529200 for the six seconds decoded whole.
    EXPECT_LE(mostHeld, 2 * kRate * 4) << "two seconds queued at most";
    // Five renders of 1 s and this one make 6.5 s, the same as for the whole file, so the two
    // mixes can be compared sample by sample.
    renderPlaying(*streamed, 1.5, mix);
    EXPECT_EQ(streamed->status(), SoundBuffer::Stopped);
    EXPECT_EQ(streamed->position(), 0);
    EXPECT_EQ(OpenAlSoundSystem::decodedBytesHeld(), before);
    ASSERT_EQ(mix.size(), whole.size());
    int largestDifference = 0;
    for (std::size_t i = 0; i < mix.size(); ++i)
        largestDifference = std::max(largestDifference, std::abs(int(mix[i]) - int(whole[i])));
    // One step of a 16-bit sample is allowed for rounding.
    EXPECT_LE(largestDifference, 1);
}

TEST_F(OpenAlLoopback, StreamedSoundsLoopAndStop)
{
    // 0.3 s of mono is 6615 frames or 13230 bytes, so one second goes round more than three times.
    auto streamed = device_->load(writeTone(QStringLiteral("loop.kiv"), 0.3, 1), {false, false});
    ASSERT_TRUE(streamed);
    streamed->play(true);
    std::vector<qint16> mix;
    renderPlaying(*streamed, 1.0, mix);
    EXPECT_EQ(streamed->status(), SoundBuffer::PlayingLooping);
    const qint64 position = streamed->position();
    EXPECT_GT(position, 0);
    EXPECT_LT(position, qint64(0.3 * kRate) * 2) << "a mono file's bytes, inside the sound";
    EXPECT_GT(render(2000).first, 0.2) << "the loop goes on sounding";
    // Playing without the loop while looping lets the current round finish. At most 0.3 s of it is
    // left, so 0.4 s is enough to reach the end.
    streamed->play(false);
    renderPlaying(*streamed, 0.4, mix);
    EXPECT_EQ(streamed->status(), SoundBuffer::Stopped) << "played once more to its end";
    // Stopped before anything is mixed: whatever the play had queued must not be heard afterwards.
    streamed->play(true);
    streamed->stop();
    EXPECT_EQ(streamed->status(), SoundBuffer::Stopped);
    EXPECT_EQ(render(2000), std::make_pair(0.0, 0.0));
    // A missing file is refused at load, even though a streamed sound decodes nothing until it
    // plays.
    EXPECT_FALSE(device_->load(tempPath(QStringLiteral("missing.kiv")), {false, false}));
}

} // namespace
} // namespace kiv::test
