// Costs of the sound control against baselines measured in the same run, on
// OpenAL Soft's loopback mixer (no sound card needed): replaying a loaded
// sound against loading it first; the decoded samples that ten controls
// loading the same twenty sounds hold against one; a 180 s music file streamed against
// loaded whole and against a 10 s one (memory held and first play); and, on
// the machine's real sound device in a process of its own, replays of an
// ended sound after an idle gap against replays right after its end.
//
//   bench_sound [FILTER]   run the comparisons whose title holds FILTER
#include "RatioReport.h"

#include "generator/WaveWriter.h"
#include "platform/SoundDevice.h"
#include "platform/openal/OpenAlSoundSystem.h"
#include "sound/sound.h"
#include "support/TestTitle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

using kiv::sound;
using kiv::openal::OpenAlSoundSystem;
constexpr int kSounds = 20;
constexpr int kReplays = 30;
constexpr int kIdleGapMs = 1000;

QString g_appPath;

QString soundName(int i)
{
    return QStringLiteral("s%1").arg(i);
}

// The decoded bytes that one control and then ten, each playing the twenty
// effects once, hold (shared between controls, so ten hold what one does).
std::pair<double, double> heldByOneAndTenControls()
{
    const qint64 before = OpenAlSoundSystem::decodedBytesHeld();
    std::vector<std::unique_ptr<sound>> controls;
    const auto addUpTo = [&](std::size_t count) {
        while (controls.size() < count) {
            controls.push_back(std::make_unique<sound>());
            for (int i = 0; i < kSounds; ++i)
                controls.back()->playStaticSound(g_appPath, sound::fx, soundName(i));
            controls.back()->stopSounds();
        }
        return double(OpenAlSoundSystem::decodedBytesHeld() - before);
    };
    const double one = addUpTo(1);
    return {one, addUpTo(10)};
}

// Bytes a sound holds while it plays, loaded whole or streamed (the stream's
// queue topped up by a status read, as its timer does).
double bytesWhilePlaying(const QString& file, bool streamed)
{
    const qint64 before = OpenAlSoundSystem::decodedBytesHeld();
    const auto device = kiv::service<kiv::SoundSystem>().openDevice();
    const auto buffer = device->load(file, {!streamed, false});
    buffer->play(false);
    buffer->status();
    return double(OpenAlSoundSystem::decodedBytesHeld() - before);
}

// Seconds from a new control's call to its first play of a music file.
double firstPlay(const QString& name, sound::soundType channel, bool streamed)
{
    sound control;
    QElapsedTimer timer;
    timer.start();
    if (streamed)
        control.playStreamedSound(g_appPath, channel, name);
    else
        control.playStaticSound(g_appPath, channel, name);
    return double(timer.nsecsElapsed()) / 1e9;
}

// --- Replays on the real device, in a process of its own ---------------------

// In the child: seconds that each of `count` replays of a 0.2 s sound takes
// from the call to the end of its wait, `gapMs` after the previous one
// ended. Exit 3 when the machine has no sound device.
int replaysInThisProcess(int gapMs, int count)
{
    if (kiv::service<kiv::SoundSystem>().outputDeviceCount() == 0)
        return 3;
    QTemporaryDir temp;
    qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("machine.json"))));
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("user.json"))));
    kiv::test::TestTitle title(temp.filePath(QStringLiteral("title")));
    title.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Bench"));
    title.writeFile(QStringLiteral("sound\\fx\\replay.kiv"),
                    kiv::sample::waveFile(kiv::sample::tone(440, 0.2, 0.1, 2, 44100), 2, 44100));
    sound control;
    control.playStaticSound(title.appPath(), sound::fx, QStringLiteral("replay"), false, false, true);
    for (int i = 0; i < count; ++i) {
        QThread::msleep(gapMs);
        QElapsedTimer timer;
        timer.start();
        control.playStaticSound(title.appPath(), sound::fx, QStringLiteral("replay"), false, false, true);
        std::printf("%.6f\n", double(timer.nsecsElapsed()) / 1e9);
    }
    return 0;
}

// The replay times measured in a child on the real device; empty without one.
std::vector<double> replaysOnTheRealDevice(int gapMs, int count)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ALSOFT_CONF")); // the machine's own output, not the loopback
    env.remove(QStringLiteral("ALSOFT_DRIVERS"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--replays"), QString::number(gapMs), QString::number(count)});
    std::vector<double> seconds;
    if (!child.waitForFinished(count * (gapMs + 2000) + 30000) || child.exitCode() != 0)
        return seconds;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            seconds.push_back(line.toDouble());
    }
    return seconds;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

std::vector<kiv::bench::Comparison> comparisons(const QString& longMusic, const QString& shortMusic)
{
    std::vector<kiv::bench::Comparison> all;
    auto loaded = std::make_shared<sound>();
    loaded->playStaticSound(g_appPath, sound::fx, soundName(0));
    all.push_back({"play, first time in a new control / of a loaded sound",
                   [loaded] {
                       return kiv::bench::secondsPerCall(
                           [&] { loaded->playStaticSound(g_appPath, sound::fx, soundName(0)); }, 200);
                   },
                   [] {
                       return kiv::bench::secondsPerCall(
                           [] {
                               sound control;
                               control.playStaticSound(g_appPath, sound::fx, soundName(1));
                           },
                           20);
                   }});

    // Memory is measured once: it does not vary from round to round.
    const auto [one, ten] = heldByOneAndTenControls();
    all.push_back({"decoded bytes held, 20 sounds, 10 controls / 1 (10x unshared)", [one] { return one; },
                   [ten] { return ten; }, 1.5, false, 1, "B"});

    const double streamedLong = bytesWhilePlaying(longMusic, true);
    const double wholeLong = bytesWhilePlaying(longMusic, false);
    const double streamedShort = bytesWhilePlaying(shortMusic, true);
    all.push_back({"music 180 s, bytes held playing: streamed / loaded whole", [wholeLong] { return wholeLong; },
                   [streamedLong] { return streamedLong; }, 0, false, 1, "B"});
    all.push_back({"music 180 s, bytes held playing: streamed / 10 s streamed",
                   [streamedShort] { return streamedShort; }, [streamedLong] { return streamedLong; }, 1.5, false, 1,
                   "B"});
    all.push_back({"music 180 s, first play: streamed / loaded whole",
                   [] { return firstPlay(QStringLiteral("long"), sound::fx, false); },
                   [] { return firstPlay(QStringLiteral("long"), sound::music, true); }, 0, false, 5});
    all.push_back({"music 180 s, first play: streamed / 10 s streamed",
                   [] { return firstPlay(QStringLiteral("short"), sound::music, true); },
                   [] { return firstPlay(QStringLiteral("long"), sound::music, true); }, 2.0});

    // Replays on the real device: measured once, each side in its own child.
    const std::vector<double> atOnce = replaysOnTheRealDevice(0, kReplays);
    const std::vector<double> afterIdle = atOnce.empty() ? atOnce : replaysOnTheRealDevice(kIdleGapMs, kReplays);
    const std::string noDevice =
        atOnce.empty() || afterIdle.empty() ? "no sound device on this machine (OpenAL opened none)" : "";
    for (const auto& [name, fraction] : {std::pair{"p50", 0.5}, std::pair{"p99", 0.99}}) {
        const double baseline = percentile(atOnce, fraction);
        const double subject = percentile(afterIdle, fraction);
        all.push_back(
            {std::string("replay of an ended 0.2 s sound, real device, ") + name + ": after 1 s idle / at once",
             [baseline] { return baseline; }, [subject] { return subject; }, 1.5, false, 1, "s", noDevice});
    }
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--replays") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return replaysInThisProcess(std::atoi(argv[2]), std::atoi(argv[3]));
    }

    QTemporaryDir temp;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("machine.json"))));
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("user.json"))));
    QFile config(temp.filePath(QStringLiteral("alsoft.conf")));
    if (config.open(QIODevice::WriteOnly))
        config.write("[general]\ndrivers = null\n");
    config.close();
    qputenv("ALSOFT_CONF", QFile::encodeName(config.fileName()));
    qputenv("ALSOFT_DRIVERS", "null");
    QApplication app(argc, argv);
    if (!OpenAlSoundSystem::useLoopback(44100)) {
        std::fprintf(stderr, "OpenAL cannot make a loopback device\n");
        return 1;
    }

    kiv::test::TestTitle title(temp.filePath(QStringLiteral("title")));
    title.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Bench"));
    g_appPath = title.appPath();
    // One second each: 88 KB a sound as the titles' click sounds.
    const QByteArray wave = kiv::sample::waveFile(kiv::sample::tone(440, 1.0, 0.25, 2, 22050), 2, 22050);
    for (int i = 0; i < kSounds; ++i)
        title.writeFile(QStringLiteral("sound\\fx\\") + soundName(i) + QStringLiteral(".kiv"), wave);
    // Music of three minutes, CD quality (31.8 MB decoded), and of ten
    // seconds, longer than a stream queues ahead;
    // the long one also among the effects, to be loaded whole.
    const QByteArray longWave = kiv::sample::waveFile(kiv::sample::tone(220, 180.0, 0.25, 2, 44100), 2, 44100);
    for (const char* folder : {"sound\\music\\", "sound\\fx\\"})
        title.writeFile(QLatin1String(folder) + QStringLiteral("long.kiv"), longWave);
    title.writeFile(QStringLiteral("sound\\music\\short.kiv"),
                    kiv::sample::waveFile(kiv::sample::tone(220, 10.0, 0.25, 2, 44100), 2, 44100));

    return kiv::bench::runComparisons(comparisons(g_appPath + QStringLiteral("sound/music/long.kiv"),
                                                  g_appPath + QStringLiteral("sound/music/short.kiv")),
                                      kiv::bench::filterArgument(argc, argv));
}
