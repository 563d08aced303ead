// The memory of the sample title over a long visit, in one process walked
// through every screen six times (kiv-memory-walk), counting the title and
// every process it started:
// - after walk 6 against after walk 2: memory levels off (at most 1.05x);
// - with every heavy window closed, back on the start screen after the
//   walks, against the start screen first painted (at most 4x).
// Each round is one walk process; both figures of a round come from it.
#include "RatioReport.h"
#include "TitleProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

constexpr int kWalks = 6;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const kiv::bench::SampleTitle sample(QStringLiteral(KIV_SAMPLE_WRITER));

    // The kB of the last walk process: "first" and each walk's number.
    std::map<int, double> kilobytes;
    const auto walk = [&] {
        kilobytes.clear();
        for (const QByteArray& line : kiv::bench::runToEnd(QStringLiteral(KIV_MEMORY_WALK),
                                                           {sample.title, QString::number(kWalks)}, sample.env, 600000)
                                          .split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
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
         [&] { return at(kWalks); }, 1.05, false, 3, "kB", sample.skipped},
        {"memory, every heavy window closed after 6 walks / first screen",
         [&] {
             walk();
             return at(0);
         },
         [&] { return at(kWalks); }, 4.0, false, 3, "kB", sample.skipped},
    };
    return kiv::bench::runComparisons(comparisons, kiv::bench::filterArgument(argc, argv));
}
