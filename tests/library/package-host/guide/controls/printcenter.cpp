#include "Controls.h"

#include <KIVCommon2/print/output/printCenter.h>

// The print centre of older titles: kept for their screens, it prints
// nothing (the games launcher opens the print room).
void placePrintCenter(QWidget& screen, const QString& appPath)
{
    auto* center = new kiv::printCenter(&screen);
    QString folder = appPath;
    QString page = "help\\print.htm";
    center->printPreview(folder, page);
}
