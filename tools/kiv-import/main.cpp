// kiv-import: convert a Jet database (.mdb/.accdb, or a title's data.kiv in
// Jet form) into a title database the library opens.
#include "JetImporter.h"

#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <csignal>
#include <cstring>

#include <cstdio>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

using namespace kiv;

namespace {

const char* const kUsage = R"(Usage: kiv-import [--skip-untranslatable] SOURCE OUTPUT

Converts the Jet database SOURCE (Jet 3, Jet 4 or ACE; a Jet password is
not needed) into the title database OUTPUT, keyed with the title password
(the machine setting ContentPassword, "q7bx2mw" when it is not set).
OUTPUT is written only when the whole conversion succeeds; an existing
OUTPUT is then replaced.

Copied: every table with every column and row, names unchanged; indexes and
primary keys (as unique indexes); stored select queries as views, and those
with a PARAMETERS list as stored queries that run with named parameters.

Options:
  --skip-untranslatable   leave out stored queries that cannot be translated
                          (each is named on stderr) instead of failing
  --help                  show this text

Exit status: 0 on success, 1 when the conversion failed (nothing written),
2 for wrong arguments.
)";

int usage(int code)
{
    std::fputs(kUsage, code == 0 ? stdout : stderr);
    return code;
}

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
        std::fprintf(stderr, "\rCopying rows [%s%s] %3d%% (%lld/%lld)", QByteArray(filled, '#').constData(),
                     QByteArray(kWidth - filled, '.').constData(), int(qMin<qint64>(100, done * 100 / total)),
                     static_cast<long long>(done), static_cast<long long>(total));
        drawn_ = true;
    }

private:
    bool enabled_;
    bool drawn_ = false;
};

bool syncToDisk(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "kiv-import: %s\n", qPrintable(message));
    return 1;
}

// The file being built, removed when the user interrupts the conversion, so
// not even a temporary file is left behind.
char g_building[4096];

void removeAndExit(int signal)
{
    ::unlink(g_building);
    ::_exit(128 + signal);
}

void removeOnInterrupt(const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    if (name.size() >= qsizetype(sizeof g_building))
        return;
    std::memcpy(g_building, name.constData(), std::size_t(name.size()) + 1);
    struct sigaction action {};
    action.sa_handler = removeAndExit;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h")))
        return usage(0);
    jet::ImportOptions options;
    options.skipUntranslatable = args.removeAll(QStringLiteral("--skip-untranslatable")) > 0;
    if (args.size() != 2 || args[0].startsWith(QLatin1Char('-')) || args[1].startsWith(QLatin1Char('-')))
        return usage(2);
    const QString source = args[0];
    const QString output = QFileInfo(args[1]).absoluteFilePath();

    // Build the file beside OUTPUT and rename it into place at the end, so a
    // failure never leaves a partial OUTPUT.
    QTemporaryFile temporary(output + QStringLiteral(".XXXXXX.tmp"));
    if (!temporary.open())
        return fail(
            QStringLiteral("cannot write in %1: %2").arg(QFileInfo(output).absolutePath(), temporary.errorString()));
    temporary.close();
    removeOnInterrupt(temporary.fileName());
    jet::ImportSummary summary;
    try {
        jet::Reader reader(source);
        auto database = service<DatabaseEngine>().create(temporary.fileName(), ContentPassword());
        ProgressBar bar;
        options.progress = [&bar](qint64 done, qint64 total) { bar.update(done, total); };
        summary = jet::Importer(reader, *database).run(options);
        database->close();
    } catch (const jet::QueryNotConverted& e) {
        return fail(e.message() + QStringLiteral(" (use --skip-untranslatable to leave it out)"));
    } catch (const KivError& e) {
        return fail(e.description());
    } catch (const std::exception& e) {
        // A damaged file can still ask for more memory than there is.
        return fail(QStringLiteral("cannot convert %1: %2").arg(source, QString::fromLocal8Bit(e.what())));
    }
    // The temporary file is private to its owner; the title database gets
    // the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(QFile::encodeName(temporary.fileName()).constData(), 0666 & ~mask) != 0 ||
        !syncToDisk(temporary.fileName()))
        return fail(QStringLiteral("cannot write %1").arg(temporary.fileName()));
    if (::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(output).constData()) != 0)
        return fail(QStringLiteral("cannot replace %1").arg(output));
    temporary.setAutoRemove(false);

    for (const QString& skipped : summary.skipped)
        std::fprintf(stderr, "kiv-import: skipped: %s\n", qPrintable(skipped));
    for (const QString& note : summary.notes)
        std::fprintf(stderr, "kiv-import: note: %s\n", qPrintable(note));
    std::printf("%s: %d tables, %lld rows, %d queries converted (%d views, %d with parameters), %lld skipped\n",
                qPrintable(QDir::toNativeSeparators(output)), summary.tables, static_cast<long long>(summary.rows),
                summary.views + summary.queryDefs, summary.views, summary.queryDefs,
                static_cast<long long>(summary.skipped.size()));
    return 0;
}
