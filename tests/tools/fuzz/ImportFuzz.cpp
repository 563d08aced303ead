// A mutation fuzzer for kiv-import: damaged copies of the Jet fixtures are
// converted one after another for a set time, and a run fails on any of
//   - a crash (a signal, or a sanitizer report on stderr),
//   - a hang (no end within the time limit),
//   - an exit status other than 0 (converted) or 1 (refused),
//   - a file left anywhere but the output file, or an output file after a
//     refusal,
//   - a success with less in the output than the undamaged file gives:
//     fewer tables, rows or stored queries.
//
//   fuzz_import FIXTURES_DIR KIV_IMPORT [FINDINGS_DIR]
//
// KIV_FUZZ_SECONDS (default 20) sets the time, KIV_FUZZ_SEED the first seed
// (default: from the clock; printed, so a run can be repeated) and
// KIV_FUZZ_JOBS the number of conversions run at once (default: one per core).
// Each finding is written to FINDINGS_DIR with a note of the damage.
#include "JetMutator.h"

#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace kiv;
using namespace kiv::test;

namespace {

// What a conversion put into its output: the row count of each table and
// the number of stored queries, converted or skipped on request.
struct Content {
    QList<qint64> tableRows; // in ascending order
    int queries = 0;
    bool readable = true;

    // Whether this holds everything `original` holds. A damaged catalog may
    // rename a table or show a system table as a user table, so tables are
    // matched by their row counts, and more is not less.
    bool covers(const Content& original) const
    {
        if (!readable || queries < original.queries)
            return false;
        qsizetype i = 0;
        for (const qint64 rows : original.tableRows) {
            while (i < tableRows.size() && tableRows[i] < rows)
                ++i;
            if (i == tableRows.size() || tableRows[i] != rows)
                return false;
            ++i;
        }
        return true;
    }

    QString text() const
    {
        QStringList rows;
        for (const qint64 r : tableRows)
            rows.append(QString::number(r));
        return QStringLiteral("%1 tables (rows: %2), %3 queries")
            .arg(tableRows.size())
            .arg(rows.join(QLatin1Char(',')))
            .arg(queries);
    }
};

// A conversion that takes longer than this hangs. The tool's own limit on
// a reader that stops answering is set far below it.
constexpr int kHangMilliseconds = 60000;
const QStringList kToolOptions{QStringLiteral("--skip-untranslatable"), QStringLiteral("--read-timeout=5")};

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

struct Fixture {
    QString name;
    QByteArray bytes;
    Content content;
};

class Fuzzer {
public:
    Fuzzer(QString tool, QString findings) : tool_(std::move(tool)), findings_(std::move(findings)) {}

    // Converts each fixture undamaged; false (with a message) when one
    // does not convert.
    bool addFixture(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "fuzz_import: fixture missing: %s\n", qPrintable(path));
            return false;
        }
        Fixture f{QFileInfo(path).fileName(), file.readAll(), {}};
        const QTemporaryDir sandbox;
        const Outcome outcome = convert(sandbox.path(), f.name, f.bytes);
        if (outcome.kind != Outcome::Converted) {
            std::fprintf(stderr, "fuzz_import: %s does not convert undamaged: %s\n%s", qPrintable(f.name),
                         qPrintable(outcome.detail), qPrintable(outcome.err));
            return false;
        }
        f.content = outcome.content;
        std::printf("%s: %s\n", qPrintable(f.name), qPrintable(f.content.text()));
        fixtures_.push_back(std::move(f));
        return true;
    }

    void run(int seconds, int jobs, quint64 seed)
    {
        QElapsedTimer clock;
        clock.start();
        std::atomic<quint64> next{0};
        std::vector<std::thread> workers;
        for (int j = 0; j < jobs; ++j) {
            workers.emplace_back([&, j] {
                const QTemporaryDir sandbox;
                const QString root = sandbox.path();
                for (;;) {
                    const quint64 n = next++;
                    if (clock.elapsed() >= qint64(seconds) * 1000)
                        return;
                    JetMutator mutator(seed + n);
                    const Fixture& fixture = fixtures_[n % fixtures_.size()];
                    const JetMutator::Mutant mutant = mutator.mutate(fixture.bytes);
                    Outcome outcome = convert(root, fixture.name, mutant.bytes);
                    if (outcome.kind == Outcome::Converted && !outcome.content.covers(fixture.content)) {
                        outcome.kind = Outcome::DataMissing;
                        outcome.detail = QStringLiteral("exit 0 with %1; the undamaged file gives %2")
                                             .arg(outcome.content.text(), fixture.content.text());
                    }
                    record(n, seed + n, fixture, mutant, outcome);
                }
                (void)j;
            });
        }
        for (std::thread& w : workers)
            w.join();
        seconds_ = double(clock.elapsed()) / 1000;
    }

    int report() const
    {
        std::printf("\n%lld runs in %.1f s (%.1f per second)\n", static_cast<long long>(runs_), seconds_,
                    double(runs_) / qMax(0.001, seconds_));
        for (const auto& [kind, count] : counts_)
            std::printf("  %-28s %lld\n", qPrintable(kind), static_cast<long long>(count));
        if (findings_count_ > 0) {
            std::printf("%lld finding(s), written to %s\n", static_cast<long long>(findings_count_),
                        qPrintable(findings_));
            return 1;
        }
        std::printf("no crash, hang, stray file or missing data\n");
        return 0;
    }

private:
    struct Outcome {
        enum Kind { Converted, Refused, Crash, Hang, Sanitizer, BadExit, StrayFile, DataMissing } kind;
        QString detail;
        QString err;
        Content content;

        bool isFinding() const { return kind != Converted && kind != Refused; }
        QString name() const
        {
            static const char* const names[] = {
                "converted (exit 0)", "refused (exit 1)",  "crash",      "hang",
                "sanitizer report",   "other exit status", "stray file", "data missing"};
            return QString::fromLatin1(names[kind]);
        }
    };

    // Runs the tool on `bytes` in a fresh sandbox under `root`: the source
    // in in/, the output in out/, and an empty working folder of its own.
    Outcome convert(const QString& root, const QString& name, const QByteArray& bytes) const
    {
        QDir(root).removeRecursively();
        QDir dir;
        for (const char* sub : {"in", "out", "cwd"})
            dir.mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        const QString source = root + QStringLiteral("/in/") + name;
        const QString output = root + QStringLiteral("/out/data.kiv");
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {Outcome::BadExit, QStringLiteral("cannot write %1").arg(source), {}, {}};
        file.close();

        QProcess process;
        process.setWorkingDirectory(root + QStringLiteral("/cwd"));
        process.start(tool_, kToolOptions + QStringList{source, output});
        if (!process.waitForFinished(kHangMilliseconds)) {
            process.kill();
            process.waitForFinished();
            return {Outcome::Hang, QStringLiteral("no end after %1 s").arg(kHangMilliseconds / 1000), {}, {}};
        }
        Outcome outcome{Outcome::Refused, {}, QString::fromUtf8(process.readAllStandardError()), {}};
        static const QRegularExpression sanitizer(
            QStringLiteral("AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:"));
        const bool converted = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (process.exitStatus() != QProcess::NormalExit) {
            outcome.kind = Outcome::Crash;
            outcome.detail = QStringLiteral("ended by a signal");
        } else if (outcome.err.contains(sanitizer)) {
            outcome.kind = Outcome::Sanitizer;
            outcome.detail = QStringLiteral("a sanitizer reported a fault");
        } else if (process.exitCode() != 0 && process.exitCode() != 1) {
            outcome.kind = Outcome::BadExit;
            outcome.detail = QStringLiteral("exit status %1").arg(process.exitCode());
        } else if (const QString stray = strayFile(root, source, converted ? output : QString()); !stray.isEmpty()) {
            outcome.kind = Outcome::StrayFile;
            outcome.detail = QStringLiteral("file left behind: %1").arg(stray);
        } else if (converted) {
            outcome.kind = Outcome::Converted;
            outcome.content = contentOf(output, QString::fromUtf8(process.readAllStandardOutput()));
        }
        return outcome;
    }

    // A file in the sandbox other than the source and the expected output.
    static QString strayFile(const QString& root, const QString& source, const QString& output)
    {
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
                continue;
            if (path != source && path != output)
                return path;
        }
        return {};
    }

    static Content contentOf(const QString& output, const QString& summary)
    {
        Content content;
        try {
            const auto db = service<DatabaseEngine>().open(output, ContentPassword());
            for (const QString& table : db->tableNames())
                content.tableRows.append(
                    db->openRecordset(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(table))
                        ->field(0)
                        .toLongLong());
            std::sort(content.tableRows.begin(), content.tableRows.end());
            content.queries =
                db->openRecordset(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view'"))
                    ->field(0)
                    .toInt();
            if (db->openRecordset(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'kiv_querydefs'"))
                    ->field(0)
                    .toInt() > 0)
                content.queries +=
                    db->openRecordset(QStringLiteral("SELECT count(*) FROM kiv_querydefs"))->field(0).toInt();
        } catch (const KivError& e) {
            content.readable = false;
            std::fprintf(stderr, "fuzz_import: cannot read %s: %s\n", qPrintable(output), qPrintable(e.description()));
        }
        static const QRegularExpression skipped(QStringLiteral("(\\d+) skipped"));
        content.queries += skipped.match(summary).captured(1).toInt();
        return content;
    }

    void record(quint64 n, quint64 seed, const Fixture& fixture, const JetMutator::Mutant& mutant,
                const Outcome& outcome)
    {
        const std::lock_guard lock(mutex_);
        ++runs_;
        ++counts_[outcome.name()];
        if (!outcome.isFinding())
            return;
        ++findings_count_;
        QDir().mkpath(findings_);
        const QString base = QStringLiteral("%1/%2-%3").arg(findings_).arg(n).arg(fixture.name);
        QFile damaged(base);
        if (damaged.open(QIODevice::WriteOnly))
            damaged.write(mutant.bytes);
        QFile note(base + QStringLiteral(".txt"));
        const QString text = QStringLiteral("%1: %2\nfixture %3, seed %4, damage: %5\n%6")
                                 .arg(outcome.name(), outcome.detail, fixture.name)
                                 .arg(seed)
                                 .arg(mutant.description, outcome.err);
        if (note.open(QIODevice::WriteOnly))
            note.write(text.toUtf8());
        std::printf("FINDING %s\n", qPrintable(text.section(QLatin1Char('\n'), 0, 1)));
        std::fflush(stdout);
    }

    QString tool_;
    QString findings_;
    std::vector<Fixture> fixtures_;
    std::mutex mutex_;
    qint64 runs_ = 0;
    qint64 findings_count_ = 0;
    std::map<QString, qint64> counts_;
    double seconds_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: fuzz_import FIXTURES_DIR KIV_IMPORT [FINDINGS_DIR]\n");
        return 2;
    }
    // The tool and this program read the title password from settings of
    // their own.
    const QTemporaryDir settings;
    qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(settings.filePath(QStringLiteral("machine.json"))));
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(settings.filePath(QStringLiteral("user.json"))));

    const QString findings =
        args.size() > 3 ? args[3] : QDir::current().absoluteFilePath(QStringLiteral("fuzz_import-findings"));
    Fuzzer fuzzer(args[2], findings);
    for (const char* name : {"ADVWORKS.mdb", "ASampleDatabase.accdb", "CategoriesCustomers.mdb", "DateTestDatabase.mdb",
                             "Gymnase2000.mdb", "Jet3Contacts.mdb", "MONDIAL.accdb"}) {
        if (!fuzzer.addFixture(args[1] + QStringLiteral("/jet/") + QLatin1String(name)))
            return 1;
    }
    const int seconds = environmentNumber("KIV_FUZZ_SECONDS", 20);
    const int jobs = environmentNumber("KIV_FUZZ_JOBS", qMax(1, QThread::idealThreadCount()));
    bool seeded = false;
    const quint64 seed = qEnvironmentVariable("KIV_FUZZ_SEED").toULongLong(&seeded);
    const quint64 first =
        seeded ? seed : quint64(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007;
    std::printf("fuzzing for %d s with %d job(s), KIV_FUZZ_SEED=%llu\n", seconds, jobs,
                static_cast<unsigned long long>(first));
    std::fflush(stdout);
    fuzzer.run(seconds, jobs, first);
    return fuzzer.report();
}
