// The memory of the sample title over a long visit, in one process walked
// through every screen six times (kiv-memory-walk), counting the title and
// every process it started:
// - after walk 6 against after walk 2: memory levels off (at most 1.05x);
// - with every heavy window closed, back on the start screen after the
//   walks, against the start screen first painted (at most 4x).
// Each round is one walk process; both figures of a round come from it.
#include "RatioReport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

QProcessEnvironment environment(const QTemporaryDir& folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KIV_USER_SETTINGS"), folder.filePath(QStringLiteral("user.json")));
    env.insert(QStringLiteral("KIV_MACHINE_SETTINGS"), folder.filePath(QStringLiteral("machine.json")));
    return env;
}

QByteArray run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

constexpr int kWalks = 6;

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

    // The kB of the last walk process: "first" and each walk's number.
    std::map<int, double> kilobytes;
    const auto walk = [&] {
        kilobytes.clear();
        for (const QByteArray& line :
             run(QStringLiteral(KIV_MEMORY_WALK), {title, QString::number(kWalks)}, env).split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 3 && words[0] == "first")
                kilobytes[0] = words[1].toDouble();
            else if (words.size() == 4 && words[0] == "walk")
                kilobytes[words[1].toInt()] = words[2].toDouble();
        }
    };
    const auto at = [&](int walkNumber) { return kilobytes.count(walkNumber) ? kilobytes[walkNumber] : 0.0; };
    std::vector<kiv::bench::Comparison> comparisons{
        {"memory (title + its processes) after walk 6 / after walk 2",
         [&] {
             walk();
             return at(2);
         },
         [&] { return at(kWalks); }, 1.05, false, 3, "kB", skipped},
        {"memory, every heavy window closed after 6 walks / first screen",
         [&] {
             walk();
             return at(0);
         },
         [&] { return at(kWalks); }, 4.0, false, 3, "kB", skipped},
    };
    return kiv::bench::runComparisons(comparisons, kiv::bench::filterArgument(argc, argv));
}
