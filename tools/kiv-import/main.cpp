// kiv-import: convert a Jet database (.mdb/.accdb, or a title's data.kiv in
// Jet form) into a title database the library opens.
#include "JetImporter.h"
#include "JetReaderProcess.h"
#include "OutputFile.h"

#include "ToolCommandLine.h"
#include "ToolMessages.h"

#include "common/kivRegistry.h"
#include "platform/KivError.h"
#include "platform/file/FileSettingsStore.h"
#include "platform/sqlcipher/SqlCipherDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <exception>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace kiv;
using kiv::tools::ToolCommandLine;
using kiv::tools::ToolMessages;

namespace {

const char* const kUsage = R"(Usage: kiv-import [OPTION]... SOURCE OUTPUT

Converts the Jet database SOURCE (Jet 3, Jet 4 or ACE; a Jet password is
not needed) into the title database OUTPUT, keyed with the title password
(the machine setting ContentPassword, "q7bx2mw" when it is not set).
OUTPUT is written only when the whole conversion succeeds; an existing
OUTPUT is then replaced. SOURCE and OUTPUT may not be the same file.

Copied: every table with every column and row, names unchanged; indexes and
primary keys (as unique indexes); stored select queries as views (union
queries too, and crosstabs, with a column for each value their pivot has in
the data), and those with a PARAMETERS list or a reference to a form's
control as stored queries that run with named parameters.
A damaged SOURCE stops the conversion with a message: nothing is written.

Options (before or after SOURCE and OUTPUT):
  --skip-untranslatable   leave out stored queries that cannot be translated
                          and linked tables (each is named on stderr)
                          instead of failing
  --read-timeout=SECONDS  give up on a SOURCE whose reading makes no progress
                          for SECONDS (default 30)
  -h, --help              show this text
  -V, --version           show the version

Exit status: 0 on success, 1 when the conversion failed (nothing written),
2 for wrong arguments.
)";

constexpr int kDefaultReadTimeout = 30;

// A one-line bar on stderr, redrawn in place; only for a terminal.
class ProgressBar {
public:
    ProgressBar() : enabled_(isatty(STDERR_FILENO) != 0) {}
    ~ProgressBar()
    {
        if (drawn_)
            std::fputs("\n", stderr);
    }

    void update(qint64 done, qint64 total)
    {
        if (!enabled_ || total <= 0)
            return;
        constexpr int kWidth = 40;
        const int filled = int(qMin<qint64>(kWidth, done * kWidth / total));
        std::fprintf(stderr, "\rkiv-import: copying rows [%s%s] %3d%% (%lld/%lld)", QByteArray(filled, '#').constData(),
                     QByteArray(kWidth - filled, '.').constData(), int(qMin<qint64>(100, done * 100 / total)),
                     static_cast<long long>(done), static_cast<long long>(total));
        drawn_ = true;
    }

private:
    bool enabled_;
    bool drawn_ = false;
};

int fail(const QString& message)
{
    ToolMessages::print(message);
    return 1;
}

// Whether two paths name one file, through links, "./" or hard links.
bool sameFile(const QString& a, const QString& b)
{
    struct stat first {
    }, second{};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

int main(int argc, char** argv)
{
    ToolMessages::install(QStringLiteral("kiv-import"));
    ToolCommandLine commandLine(
        kUsage, {{QStringLiteral("--skip-untranslatable"), false}, {QStringLiteral("--read-timeout"), true}});
    if (const auto status = commandLine.parse(argc, argv))
        return *status;
    const QStringList& args = commandLine.arguments();
    if (args.size() < 2)
        return ToolCommandLine::wrongArguments(args.isEmpty() ? QStringLiteral("missing SOURCE and OUTPUT")
                                                              : QStringLiteral("missing OUTPUT"));
    if (args.size() > 2)
        return ToolCommandLine::wrongArguments(QStringLiteral("unexpected argument '%1'").arg(args[2]));
    int timeout = kDefaultReadTimeout;
    if (commandLine.isSet(QStringLiteral("--read-timeout"))) {
        bool ok = false;
        timeout = commandLine.value(QStringLiteral("--read-timeout")).toInt(&ok);
        if (!ok || timeout <= 0)
            return ToolCommandLine::wrongArguments(
                QStringLiteral("--read-timeout takes a number of seconds above 0, not '%1'")
                    .arg(commandLine.value(QStringLiteral("--read-timeout"))));
    }
    const QString source = args[0];
    const QString output = QFileInfo(args[1]).absoluteFilePath();
    if (sameFile(source, output))
        return ToolCommandLine::wrongArguments(
            QStringLiteral("SOURCE and OUTPUT are the same file (%1): the conversion would replace its source")
                .arg(QDir::toNativeSeparators(output)));

    // One connection, used by one thread at a time: no locks around each
    // call, no count of the memory it takes.
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    QCoreApplication app(argc, argv);
    jet::ImportOptions options;
    options.skipUntranslatable = commandLine.isSet(QStringLiteral("--skip-untranslatable"));
    jet::ImportSummary summary;
    try {
        // The reader is started first: its process is forked before this
        // one starts any thread.
        jet::ReaderProcess reader(source, std::chrono::seconds(timeout), [](const QString& message) {
            ToolMessages::print(QStringLiteral("libmdb: ") + message);
        });
        // The reader's process ends with this one, whatever ends it.
        jet::OutputFile file(output);
        // The tool holds only the layers it needs (no widgets, sound or
        // service wiring to load at start): the settings store and the
        // database engine are used as they are.
        const QString password =
            FileSettingsStore().read(SettingsRoot::Machine, kGlobalKey, kContentPasswordName).value_or(QString());
        // The output's key is derived while the reader reads the file's
        // definitions.
        auto creating = std::async(std::launch::async, [&] {
            return SqlCipherDatabase::create(file.buildPath(),
                                             password.isEmpty() ? kStandardContentPassword : password);
        });
        reader.linkedTables();
        reader.tables();
        reader.queries();
        auto database = creating.get();
        ProgressBar bar;
        options.progress = [&bar](qint64 done, qint64 total) { bar.update(done, total); };
        summary = jet::Importer(reader, *database).run(options);
        database->close();
        file.commit();
    } catch (const jet::NotConverted& e) {
        return fail(e.message() + QStringLiteral(" (use --skip-untranslatable to leave it out)"));
    } catch (const KivError& e) {
        return fail(e.description());
    } catch (const std::exception& e) {
        // A damaged file can still ask for more memory than there is.
        return fail(QStringLiteral("cannot convert %1: %2").arg(source, QString::fromLocal8Bit(e.what())));
    }

    for (const QString& skipped : summary.skipped)
        ToolMessages::print(QStringLiteral("skipped: ") + skipped);
    for (const QString& note : summary.notes)
        ToolMessages::print(QStringLiteral("note: ") + note);
    std::printf("%s: %d tables, %lld rows, %d queries converted (%d views, %d with parameters), %lld skipped\n",
                qPrintable(QDir::toNativeSeparators(output)), summary.tables, static_cast<long long>(summary.rows),
                summary.views + summary.queryDefs, summary.views, summary.queryDefs,
                static_cast<long long>(summary.skipped.size()));
    return 0;
}
