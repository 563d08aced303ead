// The sample title as a person meets it, each run a process of its own:
// - start-up to the first screen painted, against a bare Qt program showing
//   the same start picture in a window of the same size, and against the
//   same bare program loading the library without calling it (what the
//   title's own work costs beyond the library's loading);
// (Its memory over a long visit is bench_memory's.)
#include "RatioReport.h"
#include "TitleProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double secondsToRun(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QElapsedTimer timer;
    timer.start();
    if (kiv::bench::runToEnd(program, arguments, env).isEmpty())
        return 0;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const kiv::bench::SampleTitle sample(QStringLiteral(KIV_SAMPLE_WRITER));
    const QProcessEnvironment& env = sample.env;
    const QString& title = sample.title;
    const std::string& skipped = sample.skipped;
    const QString host = QStringLiteral(KIV_SAMPLE_HOST);
    const QString picture = QDir(title).filePath(QStringLiteral("data3/start_background.kiv"));

    const auto startUp = [&] { return secondsToRun(host, {title, QStringLiteral("--first-screen")}, env); };
    std::vector<kiv::bench::Comparison> comparisons{
        {"start-up to the first screen painted / bare Qt program",
         [&] { return secondsToRun(QStringLiteral(KIV_BARE_START), {picture}, env); }, startUp, 1.5, false, 11, "s",
         skipped},
        {"start-up / bare Qt program loading the library",
         [&] { return secondsToRun(QStringLiteral(KIV_BARE_START_LOADING), {picture}, env); }, startUp, 0, false, 11,
         "s", skipped},
    };
    return kiv::bench::runComparisons(comparisons, kiv::bench::filterArgument(argc, argv));
}
