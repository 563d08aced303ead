// The sample title as a person meets it, each run a process of its own:
// - start-up to the first screen painted, against a bare Qt program showing
//   the same start picture in a window of the same size, and against the
//   same bare program loading the library without calling it (what the
//   title's own work costs beyond the library's loading);
// (Its memory over a long visit is bench_memory's.)
#include "RatioReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Both programs headless, with settings of their own.
QProcessEnvironment environment(const QTemporaryDir& folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KIV_USER_SETTINGS"), folder.filePath(QStringLiteral("user.json")));
    env.insert(QStringLiteral("KIV_MACHINE_SETTINGS"), folder.filePath(QStringLiteral("machine.json")));
    return env;
}

// Runs a program to its end; its standard output, or "" when it failed.
QByteArray run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput() + ' ';
}

double secondsToRun(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QElapsedTimer timer;
    timer.start();
    if (run(program, arguments, env).isEmpty())
        return 0;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QProcessEnvironment env = environment(folder);
    const QString title = folder.filePath(QStringLiteral("title"));
    std::string skipped;
    if (run(QStringLiteral(KIV_SAMPLE_WRITER), {title}, env).isEmpty())
        skipped = "the sample title could not be written";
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
