// The Jet importer against baselines measured in the same run on the larger
// Jet fixture: the tool against mdb-export writing the same tables as CSV,
// and the conversion in this process against reading the same rows.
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

// The fixture copied once into the work folder, with its tables and row count.
struct Source {
    QString path;
    QStringList tables;
    qint64 rows = 0;
};

const Source& source()
{
    static const Source s = [] {
        Source result{workDir().filePath(QStringLiteral("source.accdb")), {}, 0};
        QFile::copy(fixture(), result.path);
        jet::Reader reader(result.path);
        for (const jet::Table& t : reader.tables()) {
            result.tables.append(t.name);
            result.rows += t.rowCount;
        }
        return result;
    }();
    return s;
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

void setRows(benchmark::State& state)
{
    state.counters["rows_per_s"] =
        benchmark::Counter(double(source().rows * state.iterations()), benchmark::Counter::kIsRate);
}

// The baseline of the tool: mdb-export of every table to CSV, one process
// per table.
void BM_MdbExportCsv(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& table : source().tables) {
            if (!run(state, QStringLiteral("mdb-export"), {source().path, table}))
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
        if (!run(state, QStringLiteral(KIV_IMPORT_EXE), {source().path, output}))
            return;
    }
    setRows(state);
}

// The baseline of the conversion in this process: reading every row of the
// source, with no title database written.
void BM_ReadRowsInProcess(benchmark::State& state)
{
    for (auto _ : state) {
        jet::Reader reader(source().path);
        for (const QString& table : source().tables)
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
        auto db = createContentDatabase(output, QStringLiteral("q7bx2mw"));
        state.ResumeTiming();
        jet::Reader reader(source().path);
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
BENCHMARK(BM_MdbExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KivImportTool)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadRowsInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImporterInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The tool reads the title password from the settings: keep them here.
    qputenv("KIV_MACHINE_SETTINGS", workDir().filePath(QStringLiteral("machine.json")).toLocal8Bit());
    qputenv("KIV_USER_SETTINGS", workDir().filePath(QStringLiteral("user.json")).toLocal8Bit());
    // The only Jet fixtures are small: at this size a run's fixed costs
    // (process start, catalog, the tool's key derivation) outweigh the rows.
    std::printf("source: %lld rows in %lld table(s); fixed costs per run dominate at this size\n",
                static_cast<long long>(source().rows), static_cast<long long>(source().tables.size()));
    // Each pair runs alike: two processes, or two calls in this process.
    return bench::runWithRatios(argc, argv,
                                {{"BM_KivImportTool/real_time", "BM_MdbExportCsv/real_time", 0.0},
                                 {"BM_ImporterInProcess/real_time", "BM_ReadRowsInProcess/real_time", 0.0}});
}
