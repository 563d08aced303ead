#include "Controls.h"

#include <KIVCommon2/content/InfoWeb.h>
#include <KIVCommon2/platform/KivError.h>

#include <cstdio>

// The information page, help\info.htm, in the library's window.
void placeInfoPage(QWidget& screen, const QString& appPath)
{
    auto* info = new kiv::InfoWeb(&screen);
    info->hide(); // its face is a caption
    try {
        if (info->pageExists(appPath))
            info->showInfo(appPath); // returns when the user closes the window
    } catch (const kiv::KivError& error) {
        std::printf("information page: %s\n", qPrintable(error.description())); // its skin is missing
    }
    std::printf("information page: %s\n", qPrintable(info->sWebPage()));
}
