// kiv-check: check a title folder against what the library reads from it.
#include "TitleChecker.h"

#include "ToolCommandLine.h"
#include "ToolMessages.h"

#include "common/kivRegistry.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace kiv;
using kiv::tools::ToolCommandLine;
using kiv::tools::ToolMessages;

namespace {

const char* const kUsage = R"(Usage: kiv-check TITLE_FOLDER
       kiv-check --help | --version

Checks a title folder against everything the components of this library
read from it: the content database data.kiv opens with the title password
(the machine setting ContentPassword, "q7bx2mw" when it is not set), the
tables have the columns the components read, every text id and data id has
its row, and the skin pictures, sounds and pages exist and decode.

Prints one line per problem: what is wrong, which component reads it and
what the library does at run time without it.

Exit status: 0 when the title has no problem, 1 when it has any, 2 for
wrong arguments.
)";

} // namespace

int main(int argc, char** argv)
{
    ToolMessages::install(QStringLiteral("kiv-check"));
    ToolCommandLine commandLine(kUsage, {});
    if (const auto status = commandLine.parse(argc, argv))
        return *status;
    const QStringList& args = commandLine.arguments();
    if (args.size() != 1)
        return ToolCommandLine::wrongArguments(args.isEmpty()
                                                   ? QStringLiteral("missing TITLE_FOLDER")
                                                   : QStringLiteral("unexpected argument '%1'").arg(args[1]));
    const QString folder = QDir(args[0]).absolutePath();
    if (!QDir(folder).exists())
        return ToolCommandLine::wrongArguments(QStringLiteral("no folder %1").arg(QDir::toNativeSeparators(folder)));
    // Pictures are decoded as the library decodes them, which needs a GUI
    // application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QList<TitleProblem> problems = TitleChecker(folder, ContentPassword()).check();
    for (const TitleProblem& p : problems)
        std::printf("%s\n", qPrintable(p.line()));
    if (problems.isEmpty())
        std::printf("%s: no problems found\n", qPrintable(QDir::toNativeSeparators(folder)));
    return problems.isEmpty() ? 0 : 1;
}
