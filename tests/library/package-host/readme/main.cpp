// The host of the README, as it stands there: the package test builds it
// against the installed library and runs it headless.
#include <KIVCommon2/common/Strings.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // The library's controls are widgets: the application comes first.
    QApplication app(argc, argv);
    const QString appPath = app.arguments().value(1); // the title folder

    // The host's way to the title's texts and data values.
    kiv::Strings strings;
    strings.start(appPath);
    const QString caption = strings.getString(appPath, "sample_title");
    const QString team = strings.getData(appPath, "team_name");
    std::printf("%s (%s)\n", qPrintable(caption), qPrintable(team));

    // A one-shot request the settings hold for the host.
    if (strings.jumpToGuide())
        std::printf("The guide was asked for.\n");
    return 0;
}
