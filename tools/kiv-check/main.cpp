// kiv-check: check a title folder against what the library reads from it.
#include "TitleChecker.h"

#include "common/kivRegistry.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace kiv;

namespace {

const char* const kUsage = R"(Usage: kiv-check TITLE_FOLDER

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
    // Pictures are decoded as the library decodes them, which needs a GUI
    // application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString folder = QDir(args[0]).absolutePath();
    if (!QDir(folder).exists()) {
        std::fprintf(stderr, "kiv-check: no folder %s\n", qPrintable(folder));
        return 2;
    }
    const QList<TitleProblem> problems = TitleChecker(folder, ContentPassword()).check();
    for (const TitleProblem& p : problems)
        std::printf("%s\n", qPrintable(p.line()));
    if (problems.isEmpty())
        std::printf("%s: no problems found\n", qPrintable(QDir::toNativeSeparators(folder)));
    return problems.isEmpty() ? 0 : 1;
}
