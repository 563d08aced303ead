// Rows per second of the Jet importer against mdb-export writing the same
// tables as CSV, measured in the same run on the larger Jet fixture.
#include "JetImporter.h"
#include "JetReader.h"

#include "platform/DatabaseEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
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

void run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    p.waitForFinished(-1);
    if (p.exitCode() != 0)
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
}

void setRows(benchmark::State& state)
{
    state.counters["rows_per_s"] =
        benchmark::Counter(double(source().rows * state.iterations()), benchmark::Counter::kIsRate);
}

// The baseline: mdb-export of every table to CSV, one process per table.
void BM_MdbExportCsv(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& table : source().tables)
            run(QStringLiteral("mdb-export"), {source().path, table});
    }
    setRows(state);
}

// The whole tool: tables, indexes, stored queries, the keyed output file
// (one key derivation per file) and the rename into place.
void BM_KivImportTool(benchmark::State& state)
{
    const QString output = workDir().filePath(QStringLiteral("tool.kiv"));
    for (auto _ : state)
        run(QStringLiteral(KIV_IMPORT_EXE), {source().path, output});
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

BENCHMARK(BM_MdbExportCsv)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_KivImportTool)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ImporterInProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Collects the rates to print their ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto it = r.counters.find("rows_per_s");
            if (it != r.counters.end())
                rates_[QString::fromStdString(r.benchmark_name())] = it->second.value;
        }
    }

    void printRatios() const
    {
        const double baseline = rates_.value(QStringLiteral("BM_MdbExportCsv/min_time:1.000/real_time"));
        if (baseline <= 0)
            return;
        std::printf("\nrows: %lld in %lld table(s)\n", static_cast<long long>(source().rows),
                    static_cast<long long>(source().tables.size()));
        for (auto it = rates_.begin(); it != rates_.end(); ++it)
            std::printf("%-40s %12.0f rows/s  ratio to mdb-export %.2f\n", qPrintable(it.key()), it.value(),
                        it.value() / baseline);
    }

private:
    QMap<QString, double> rates_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The tool reads the title password from the settings: keep them here.
    qputenv("KIV_MACHINE_SETTINGS", workDir().filePath(QStringLiteral("machine.json")).toLocal8Bit());
    qputenv("KIV_USER_SETTINGS", workDir().filePath(QStringLiteral("user.json")).toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
