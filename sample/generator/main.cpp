// kiv-sample-title: write the sample title folder that the sample host opens.
#include "common/TitleManifest.h"
#include "generator/SampleTitleWriter.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

using namespace kiv;
using namespace kiv::sample;

// Writes a sample title into the folder given on the command line by running the registered
// sections on one SampleTitleWriter. Afterwards it looks up the ids that TitleManifest lists and
// reports absent texts and data on standard error. It exits with 0 for a complete title or --help,
// 1 for absent values or an exception, and 2 for wrong usage.
int main(int argc, char** argv)
{
    // Set before QGuiApplication is constructed, which picks its platform then and cannot start
    // without a display otherwise. A platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // for fonts and painting
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        std::fputs("Usage: kiv-sample-title FOLDER\n\nWrites a complete sample title (content database keyed with\n"
                   "the title password, skins, sounds) into FOLDER.\n",
                   args.contains(QStringLiteral("--help")) ? stdout : stderr);
        return args.contains(QStringLiteral("--help")) ? 0 : 2;
    }
    try {
        SampleTitleWriter writer(args[1]);
        // One transaction saves a commit per row. If a section throws, COMMIT is not reached,
        // though files already written stay.
        writer.execute(QStringLiteral("BEGIN"));
        for (const SampleSection& section : SampleSection::all())
            section.write(writer);
        writer.execute(QStringLiteral("COMMIT"));
        // Every text and data id the library looks up is in the title.
        int missing = 0;
        for (const TitleRequirement& r : TitleManifest::all()) {
            const bool isText = r.kind == TitleRequirement::Kind::Text;
            const bool isData = r.kind == TitleRequirement::Kind::Data;
            if ((isText && !writer.hasText(r.name)) || (isData && !writer.hasData(r.name))) {
                std::fprintf(stderr, "kiv-sample-title: no sample value for %s id %s (%s)\n", isText ? "text" : "data",
                             qPrintable(r.name), qPrintable(r.component));
                ++missing;
            }
        }
        writer.close();
        std::printf("Sample title written to %s\n", qPrintable(writer.appPath()));
        return missing == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiv-sample-title: %s\n", e.what());
        return 1;
    }
}
