// The scroll list against its goals: filling 100,000 entries (without
// redraw, then one redraw) costs at most twice filling a QListWidget with
// the same texts, and one redraw at 100,000 entries at most 1.2 times one at
// 100. Prints the ratios after the runs.
#include "common/kivScrollbox.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kManyItems = 100000;
constexpr int kFewItems = 100;
const QSize kListSize(240, 400);

const QStringList& texts()
{
    static const QStringList list = [] {
        QStringList result;
        result.reserve(kManyItems);
        for (int i = 1; i <= kManyItems; ++i)
            // Of one length, so that both redraws draw the same glyphs.
            result.append(QStringLiteral("Player profile %1").arg(i, 6, 10, QLatin1Char('0')));
        return result;
    }();
    return list;
}

void redraw(kiv::kivScrollbox& box, QImage& image)
{
    box.draw_items();
    box.render(&image);
}

void FillScrollbox(benchmark::State& state)
{
    QImage image(kListSize, QImage::Format_RGB32);
    for (auto _ : state) {
        kiv::kivScrollbox box;
        box.resize(kListSize);
        for (const QString& text : texts())
            box.add(text, text, 1, false);
        redraw(box, image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void FillListWidget(benchmark::State& state)
{
    for (auto _ : state) {
        QListWidget list;
        list.resize(kListSize);
        for (const QString& text : texts())
            list.addItem(text);
        benchmark::DoNotOptimize(list.count());
    }
}

void Redraw(benchmark::State& state)
{
    kiv::kivScrollbox box;
    box.resize(kListSize);
    for (int i = 0; i < state.range(0); ++i)
        box.add(texts().at(i), texts().at(i), 1 + i % 6, false);
    box.highLightItem(int(state.range(0) / 2), false);
    QImage image(kListSize, QImage::Format_RGB32);
    for (auto _ : state) {
        redraw(box, image);
        benchmark::DoNotOptimize(image.bits());
    }
}

BENCHMARK(FillScrollbox)->Unit(benchmark::kMillisecond);
BENCHMARK(FillListWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(Redraw)->Arg(kFewItems)->Arg(kManyItems)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void printRatio(const RatioReporter& reporter, const char* what, const std::string& measured,
                const std::string& baseline, double goal)
{
    const auto m = reporter.times.find(measured);
    const auto b = reporter.times.find(baseline);
    if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
        return;
    const double ratio = m->second / b->second;
    std::printf("%-52s %6.2fx (goal at most %.1fx) %s\n", what, ratio, goal, ratio <= goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "fill 100,000 + redraw vs QListWidget fill", "FillScrollbox", "FillListWidget", 2.0);
    printRatio(reporter, "redraw at 100,000 vs at 100", "Redraw/100000", "Redraw/100", 1.2);
    benchmark::Shutdown();
    return 0;
}
