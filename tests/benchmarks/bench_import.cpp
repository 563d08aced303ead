// The Jet importer against baselines measured in the same run, on the larger
// Jet fixture as it is and grown to many rows: the tool against mdb-export
// writing the same tables as CSV, and the conversion in this process against
// reading the same rows.
#include "JetFixtures.h"
#include "JetImporter.h"
#include "JetReader.h"
#include "RatioReport.h"

#include "platform/DatabaseEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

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

// Run a program to its end; false (and the benchmark skipped) when it could
// not start or failed, so a broken baseline never passes for a fast one.
bool run(benchmark::State& state, const QString& program, const QStringList& args)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    if (p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    state.SkipWithError(qPrintable(QStringLiteral("%1 failed: %2").arg(program, p.errorString())));
    return false;
}

const Source& sourceOf(const benchmark::State& state)
{
    return source(int(state.range(0)));
}

void setRows(benchmark::State& state)
{
    state.counters["rows_per_s"] =
        benchmark::Counter(double(sourceOf(state).rows * state.iterations()), benchmark::Counter::kIsRate);
}

// The baseline of the tool: mdb-export of every table to CSV, one process
// per table.
void BM_MdbExportCsv(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& table : sourceOf(state).tables) {
            if (!run(state, QStringLiteral("mdb-export"), {sourceOf(state).path, table}))
                return;
        }
    }
    setRows(state);
}

// The whole tool: tables, indexes, stored queries, the keyed output file
// (one key derivation per file) and the rename into place.
void BM_KivImportTool(benchmark::State& state)
{
    const QString output = workDir().filePath(QStringLiteral("tool.kiv"));
    for (auto _ : state) {
        if (!run(state, QStringLiteral(KIV_IMPORT_EXE), {sourceOf(state).path, output}))
            return;
    }
    setRows(state);
}

// The baseline of the conversion in this process: reading every row of the
// source, with no title database written.
void BM_ReadRowsInProcess(benchmark::State& state)
{
    for (auto _ : state) {
        jet::Reader reader(sourceOf(state).path);
        for (const QString& table : sourceOf(state).tables)
            reader.readRows(table, [](const QVariantList& row) { benchmark::DoNotOptimize(row.size()); });
    }
    setRows(state);
}

// The conversion itself in this process, into a keyed file whose key is
// derived outside the timing.
void BM_ImporterInProcess(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString output = workDir().filePath(QStringLiteral("in%1.kiv").arg(n++));
        auto db = service<DatabaseEngine>().create(output, QStringLiteral("q7bx2mw"));
        state.ResumeTiming();
        jet::Reader reader(sourceOf(state).path);
        jet::Importer(reader, *db).run({});
        db->close();
        state.PauseTiming();
        db.reset();
        QFile::remove(output);
        state.ResumeTiming();
    }
    setRows(state);
}

// Processes are waited for: real time, not this process's CPU time.
// Each on the fixture as it is (fixed costs per file) and grown to about
// 100,000 rows (the rows).
constexpr int kGrownCopies = 1537;
// (Three seconds each: a run on the grown file takes about one.)
BENCHMARK(BM_MdbExportCsv)->Arg(0)->Arg(kGrownCopies)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KivImportTool)->Arg(0)->Arg(kGrownCopies)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadRowsInProcess)->Arg(0)->Arg(kGrownCopies)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImporterInProcess)->Arg(0)->Arg(kGrownCopies)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    for (int copies : {0, kGrownCopies}) {
        std::printf("source with %d copies: %lld rows in %lld table(s)\n", copies,
                    static_cast<long long>(source(copies).rows), static_cast<long long>(source(copies).tables.size()));
    }
    // Each pair runs alike: two processes, or two calls in this process. On
    // the grown file the tool is to keep at least half of mdb-export's rows
    // per second.
    const auto name = [](const char* benchmark, int copies) {
        return std::string(benchmark) + "/" + std::to_string(copies) + "/min_time:3.000/real_time";
    };
    return bench::runWithRatios(
        argc, argv,
        {{name("BM_KivImportTool", 0), name("BM_MdbExportCsv", 0), 0.0},
         {name("BM_KivImportTool", kGrownCopies), name("BM_MdbExportCsv", kGrownCopies), 2.0},
         {name("BM_ImporterInProcess", 0), name("BM_ReadRowsInProcess", 0), 0.0},
         {name("BM_ImporterInProcess", kGrownCopies), name("BM_ReadRowsInProcess", kGrownCopies), 0.0}});
}
