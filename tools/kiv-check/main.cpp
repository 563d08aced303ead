// kiv-check: check a title folder against what the library reads from it.
#include "TitleChecker.h"

#include "ToolCommandLine.h"
#include "ToolMessages.h"

#include "common/kivRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <optional>

using namespace kiv;
using kiv::tools::ToolCommandLine;
using kiv::tools::ToolMessages;

namespace {

const char* const kUsage = R"(Usage: kiv-check TITLE_FOLDER [SCREEN ...]
       kiv-check --help | --version

Checks a title folder against everything the components of this library
read from it: the content database data.kiv opens with the title password
(the machine setting ContentPassword, "q7bx2mw" when it is not set), the
tables have the columns the components read, every text id and data id has
its row, and the skin pictures, sounds, pages and media files exist (the
pictures and sounds decode).

Each SCREEN is a Qt Designer .ui file, or a folder whose *.ui files are all
checked. The library's controls placed on a screen are checked with the
properties the screen gives them: a button's pictures, a video control's
loading picture, the tour's table and videos, the games' tables and
pictures, and so on. Without a SCREEN every control is checked once with its
default properties. A screen that does not parse, or that names a kiv::
class the library does not have, is a problem of its own.

A media file missing from the title folder is looked for on the disc that
the table cdlocations names for its folder. When no drive holds that disc
the folder's files cannot be checked: a line starting with "note:" says so,
and does not count as a problem.

Prints one line per problem: what is wrong, which components read it, on
which screen (a window of the library, or a screen's file and control:
start.ui, kivButton "btnTour") and what the library does at run time then.
Problems that stop the whole title (data.kiv does not open, the strings or
data table is missing) come first. The last line counts the problems.

Exit status: 0 when the title has no problem, 1 when it has any, 2 for
wrong arguments.
)";

// Whether `path` can be read to its end: a regular file (where a link
// leads). Opening a FIFO waits for a writer that may never come, and a
// device such as /dev/zero never ends, so neither is ever opened.
bool readable(const QFileInfo& info)
{
    return info.isFile();
}

QString notAFile(const QString& path)
{
    return QStringLiteral("%1 is not a regular file (a FIFO, socket or device), which is never read")
        .arg(QDir::toNativeSeparators(path));
}

// The entries of the title folder that are neither folders nor regular
// files, and that the check would wait on or read without end.
QStringList specialFiles(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.exists() && !info.isDir() && !readable(info))
            found.append(notAFile(info.filePath()));
    }
    return found;
}

// The .ui files the SCREEN arguments name, or the reason they are wrong.
std::optional<QStringList> screenFiles(const QStringList& arguments, QString& wrong)
{
    QStringList files;
    for (const QString& argument : arguments) {
        const QFileInfo info(argument);
        if (info.isDir()) {
            const QStringList found = QDir(argument).entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name);
            if (found.isEmpty()) {
                wrong = QStringLiteral("no .ui file in %1").arg(QDir::toNativeSeparators(argument));
                return std::nullopt;
            }
            for (const QString& name : found)
                files.append(QDir(argument).filePath(name));
        } else if (readable(info)) {
            files.append(argument);
        } else if (info.exists()) {
            wrong = notAFile(argument);
            return std::nullopt;
        } else {
            wrong = QStringLiteral("no screen %1").arg(QDir::toNativeSeparators(argument));
            return std::nullopt;
        }
    }
    return files;
}

// The last line: how many problems, how many of them fatal, how many notes.
QString summary(const QString& folder, int problems, int fatal, int notes)
{
    QString line = problems == 0   ? QStringLiteral("%1: no problems found").arg(folder)
                   : problems == 1 ? QStringLiteral("%1: 1 problem found").arg(folder)
                                   : QStringLiteral("%1: %2 problems found").arg(folder).arg(problems);
    if (fatal > 0)
        line += QStringLiteral(", %1 of them fatal (listed first)").arg(fatal);
    if (notes > 0)
        line += notes == 1 ? QStringLiteral("; 1 note") : QStringLiteral("; %1 notes").arg(notes);
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    ToolMessages::install(QStringLiteral("kiv-check"));
    ToolCommandLine commandLine(kUsage, {});
    if (const auto status = commandLine.parse(argc, argv))
        return *status;
    const QStringList& args = commandLine.arguments();
    if (args.isEmpty())
        return ToolCommandLine::wrongArguments(QStringLiteral("missing TITLE_FOLDER"));
    const QString folder = QDir(args[0]).absolutePath();
    if (!QDir(folder).exists())
        return ToolCommandLine::wrongArguments(QStringLiteral("no folder %1").arg(QDir::toNativeSeparators(folder)));
    QString wrong;
    const std::optional<QStringList> screens = screenFiles(args.mid(1), wrong);
    if (!screens)
        return ToolCommandLine::wrongArguments(wrong);
    if (const QStringList special = specialFiles(folder); !special.isEmpty()) {
        for (const QString& line : special)
            std::printf("%s\n", qPrintable(line));
        std::printf("%s: not checked further until these are files or gone\n",
                    qPrintable(QDir::toNativeSeparators(folder)));
        return 1;
    }
    // Pictures are decoded as the library decodes them, which needs a GUI
    // application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int failures = 0;
    int fatal = 0;
    int notes = 0;
    for (const TitleProblem& p : TitleChecker(folder, ContentPassword(), *screens).check()) {
        std::printf("%s\n", qPrintable(p.line()));
        (p.note ? notes : failures) += 1;
        fatal += p.fatal ? 1 : 0;
    }
    std::printf("%s\n", qPrintable(summary(QDir::toNativeSeparators(folder), failures, fatal, notes)));
    return failures == 0 ? 0 : 1;
}
