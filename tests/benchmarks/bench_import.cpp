// The Jet importer against baselines measured in the same run, in rounds
// that alternate baseline and subject (medians reported): the tool against
// mdb-export writing the same tables as CSV, on the larger Jet fixture as it
// is (the fixed cost of a file) and grown to about 100,000 rows (the rows),
// for time and for peak memory; and the conversion in this process against
// reading the same rows.
#include "ChildProcesses.h"
#include "JetFixtures.h"
#include "JetImporter.h"
#include "JetReader.h"
#include "RatioReport.h"

#include "platform/DatabaseEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace kiv;

namespace {

QString fixture()
{
    const QByteArray dir = qgetenv("KIV_FIXTURES_DIR");
    return (dir.isEmpty() ? QStringLiteral(KIV_FIXTURES_DIR) : QString::fromLocal8Bit(dir)) +
           QStringLiteral("/jet/ASampleDatabase.accdb");
}

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The fixture in the work folder, with its one table's data pages repeated
// `copies` more times (a real Jet layout, only longer), and its row count.
struct Source {
    QString path;
    QStringList tables;
    qint64 rows = 0;
};

const Source& source(int copies)
{
    static std::map<int, Source> sources;
    auto it = sources.find(copies);
    if (it != sources.end())
        return it->second;
    Source s{workDir().filePath(QStringLiteral("source%1.accdb").arg(copies)), {}, 0};
    const QString original = workDir().filePath(QStringLiteral("original.accdb"));
    if (!QFile::exists(original))
        QFile::copy(fixture(), original);
    if (copies == 0)
        QFile::copy(original, s.path);
    else
        test::growJetTable(original, s.path, QStringLiteral("Asset Items"), copies);
    jet::Reader reader(s.path);
    for (const jet::Table& t : reader.tables()) {
        s.tables.append(t.name);
        s.rows += t.rowCount;
    }
    return sources.emplace(copies, s).first->second;
}

// One run of a program to its end, its output thrown away.
struct Run {
    double seconds = 0;
    // The sum of the peak resident sizes of the program and the processes
    // it started (the converter's reader): sampled from /proc every
    // millisecond when asked for, since the kernel's own count for a child
    // starts from the size of this process.
    double peakKiB = 0;
    // The same for the memory of their own (not shared with any other
    // process, such as a library's pages), from smaps_rollup.
    double privateKiB = 0;
};

// The sum of the values (in KiB) of the lines of a /proc file of a running
// process that start with one of `names`; 0 once it is gone.
double procValue(pid_t pid, const char* file, const QList<QByteArray>& names)
{
    QFile status(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    double sum = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        for (const QByteArray& name : names) {
            if (line.startsWith(name))
                sum += line.mid(name.size()).trimmed().split(' ').value(0).toDouble();
        }
    }
    return sum;
}

Run run(const QString& program, const QStringList& args, bool measureMemory = false)
{
    std::vector<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::map<pid_t, double> peaks, privatePeaks;
    int status = 0;
    bool ended = spawned != 0;
    while (!ended) {
        if (!measureMemory) {
            ended = ::waitpid(pid, &status, 0) == pid;
            break;
        }
        for (const pid_t p : QList<pid_t>{pid} + test::childProcesses(pid, pid)) {
            peaks[p] = std::max(peaks[p], procValue(p, "status", {"VmHWM:"}));
            privatePeaks[p] =
                std::max(privatePeaks[p], procValue(p, "smaps_rollup", {"Private_Clean:", "Private_Dirty:"}));
        }
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            ::usleep(1000);
    }
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_import: %s failed\n", qPrintable(program));
        std::exit(1); // a broken baseline never passes for a fast one
    }
    Run r{std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), 0, 0};
    for (const auto& [p, peak] : peaks)
        r.peakKiB += peak;
    for (const auto& [p, peak] : privatePeaks)
        r.privateKiB += peak;
    return r;
}

// mdb-export of every table to CSV, one process per table: the most memory
// one needed, the time of all.
Run mdbExport(const Source& s, bool measureMemory = false)
{
    Run total;
    for (const QString& table : s.tables) {
        const Run r = run(QStringLiteral("mdb-export"), {s.path, table}, measureMemory);
        total.seconds += r.seconds;
        total.peakKiB = std::max(total.peakKiB, r.peakKiB);
        total.privateKiB = std::max(total.privateKiB, r.privateKiB);
    }
    return total;
}

// The whole tool: tables, indexes, stored queries, the keyed output file
// (one key derivation per file) and the rename into place.
Run tool(const Source& s, bool measureMemory = false)
{
    return run(QStringLiteral(KIV_IMPORT_EXE), {s.path, workDir().filePath(QStringLiteral("tool.kiv"))}, measureMemory);
}

void readRowsInProcess(const Source& s)
{
    jet::Reader reader(s.path);
    for (const QString& table : s.tables)
        reader.readRows(table, [](const QVariantList& row) { (void)row.size(); });
}

void importInProcess(const Source& s)
{
    static int n = 0;
    const QString output = workDir().filePath(QStringLiteral("in%1.kiv").arg(n++));
    {
        auto db = service<DatabaseEngine>().create(output, QString());
        jet::Reader reader(s.path);
        jet::Importer(reader, *db).run({});
        db->close();
    }
    QFile::remove(output);
}

double seconds(const std::function<void()>& f)
{
    const auto begin = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// About 100,000 rows.
constexpr int kGrownCopies = 1537;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!QFile::exists(fixture())) {
        std::printf("bench_import: skipped: the fixture %s is missing\n", qPrintable(fixture()));
        return 0;
    }
    // The tool reads the title password from the settings: keep them here.
    qputenv("KIV_MACHINE_SETTINGS", workDir().filePath(QStringLiteral("machine.json")).toLocal8Bit());
    qputenv("KIV_USER_SETTINGS", workDir().filePath(QStringLiteral("user.json")).toLocal8Bit());
    const Source& small = source(0);
    const Source& grown = source(kGrownCopies);
    for (const Source* s : {&small, &grown})
        std::printf("%s: %lld rows in %lld table(s)\n", qPrintable(s->path), static_cast<long long>(s->rows),
                    static_cast<long long>(s->tables.size()));
    std::vector<bench::Comparison> comparisons;
    comparisons.push_back({"tool / mdb-export, grown fixture", [&] { return mdbExport(grown).seconds; },
                           [&] { return tool(grown).seconds; }, 1.2});
    comparisons.push_back({"tool / mdb-export, peak memory, grown fixture",
                           [&] { return mdbExport(grown, true).peakKiB; }, [&] { return tool(grown, true).peakKiB; },
                           2.0, false, 5, "KiB"});
    comparisons.push_back({"tool / mdb-export, peak private memory, grown fixture",
                           [&] { return mdbExport(grown, true).privateKiB; },
                           [&] { return tool(grown, true).privateKiB; }, 2.0, false, 5, "KiB"});
    // A file of 65 rows: what the tool costs beyond the rows.
    comparisons.push_back({"tool / mdb-export, fixture as it is (fixed cost)", [&] { return mdbExport(small).seconds; },
                           [&] { return tool(small).seconds; }});
    comparisons.push_back({"tool's fixed cost per file / its 10 ms budget", [] { return 0.010; },
                           [&] { return tool(small).seconds; }, 1.0});
    comparisons.push_back({"conversion in process / reading the rows, grown fixture",
                           [&] { return seconds([&] { readRowsInProcess(grown); }); },
                           [&] { return seconds([&] { importInProcess(grown); }); }, 0.0, false, 5});
    return bench::runComparisons(comparisons, bench::filterArgument(argc, argv));
}
