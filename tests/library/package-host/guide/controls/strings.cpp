#include "Controls.h"

#include <KIVCommon2/common/Strings.h>

#include <cstdio>

// The title's texts and data values, looked up by id.
void useStrings(QWidget& screen, const QString& appPath)
{
    auto* strings = new kiv::Strings(&screen);
    strings->hide();
    strings->start(appPath);
    const QString caption = strings->getString(appPath, "start_caption");
    const QString team = strings->getData(appPath, "team_name");
    // The title's own message box, with OK and Cancel: true for OK.
    const bool ok = strings->messageBox(appPath, "Leave the guide?", true);
    std::printf("strings: %s (%s), volume %d, answer %d\n", qPrintable(caption), qPrintable(team),
                strings->getAppVolume(), ok);
}
