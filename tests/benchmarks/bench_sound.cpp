// Costs of the sound control on the real OpenAL device (its loopback mixer,
// so no sound card is needed): replaying a loaded sound against loading it
// first, and the memory that ten controls loading the same twenty sounds
// hold against one control.
#include "common/kivRegistry.h"
#include "generator/WaveWriter.h"
#include "platform/openal/OpenAlSoundSystem.h"
#include "sound/sound.h"
#include "support/TestTitle.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

using kiv::sound;
constexpr int kSounds = 20;

QString g_appPath;

QString soundName(int i)
{
    return QStringLiteral("s%1").arg(i);
}

void BM_PlayLoadedSound(benchmark::State& state)
{
    sound control;
    control.playStaticSound(g_appPath, sound::fx, soundName(0));
    for (auto _ : state)
        control.playStaticSound(g_appPath, sound::fx, soundName(0));
}
BENCHMARK(BM_PlayLoadedSound);

// A control of its own each time, so that nothing holds the decoded file.
void BM_PlayFirstTime(benchmark::State& state)
{
    for (auto _ : state) {
        sound control;
        control.playStaticSound(g_appPath, sound::fx, soundName(1));
    }
}
BENCHMARK(BM_PlayFirstTime);

// Collects the real time of each benchmark for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            realTime[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realTime;
};

long residentKiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Held {
    qint64 decodedBytes;
    long residentKiB;
};

// Add controls until there are `count`, each playing every sound once, and
// give what the process holds for them all. Controls stay alive, so freed
// memory cannot be reused and hide the cost of the later ones.
Held holdSounds(std::vector<std::unique_ptr<sound>>& controls, std::size_t count, long residentBefore)
{
    while (controls.size() < count) {
        controls.push_back(std::make_unique<sound>());
        for (int i = 0; i < kSounds; ++i)
            controls.back()->playStreamedSound(g_appPath, sound::music, soundName(i));
        controls.back()->stopSounds();
    }
    return {kiv::openal::OpenAlSoundSystem::decodedBytesHeld(), residentKiB() - residentBefore};
}

} // namespace

int main(int argc, char** argv)
{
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
    if (!kiv::openal::OpenAlSoundSystem::useLoopback(22050)) {
        std::fprintf(stderr, "OpenAL cannot make a loopback device\n");
        return 1;
    }

    kiv::test::TestTitle title(temp.filePath(QStringLiteral("title")));
    title.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Bench"));
    g_appPath = title.appPath();
    // One second each: 88 KB a sound as the titles' click and music files.
    const QByteArray wave = kiv::sample::waveFile(kiv::sample::tone(440, 1.0, 0.25, 2, 22050), 2, 22050);
    for (int i = 0; i < kSounds; ++i) {
        title.writeFile(QStringLiteral("sound\\fx\\") + soundName(i) + QStringLiteral(".kiv"), wave);
        title.writeFile(QStringLiteral("sound\\music\\") + soundName(i) + QStringLiteral(".kiv"), wave);
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.realTime.count("BM_PlayLoadedSound") && reporter.realTime.count("BM_PlayFirstTime")) {
        std::printf("first play / play of a loaded sound: %.1f\n",
                    reporter.realTime["BM_PlayFirstTime"] / reporter.realTime["BM_PlayLoadedSound"]);
    }

    std::vector<std::unique_ptr<sound>> controls;
    const long residentBefore = residentKiB();
    const Held one = holdSounds(controls, 1, residentBefore);
    const Held ten = holdSounds(controls, 10, residentBefore);
    std::printf("decoded bytes held, 1 control: %lld, 10 controls: %lld, ratio %.2f (10.00 without sharing)\n",
                static_cast<long long>(one.decodedBytes), static_cast<long long>(ten.decodedBytes),
                double(ten.decodedBytes) / double(one.decodedBytes));
    std::printf("resident memory added, 1 control: %ld KiB, 10 controls: %ld KiB, ratio %.2f\n", one.residentKiB,
                ten.residentKiB, one.residentKiB > 0 ? double(ten.residentKiB) / double(one.residentKiB) : 0.0);
    benchmark::Shutdown();
    return 0;
}
