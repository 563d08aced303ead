/*
 * Places a round and a square no-entry sign on the screen and hides each on its finish signal. The
 * round one starts without a file; the square one is given a picture and can fail, so it is shown
 * only after its start has succeeded.
 */
#include "Controls.h"

#include <KIVCommon2/common/noEntry.h>
#include <KIVCommon2/common/noEntrySquare.h>
#include <KIVCommon2/platform/KivError.h>

#include <cstdio>

// The two no-entry signs: each raises finish a second after its start and
// the host hides it then.
void placeNoEntrySigns(QWidget& screen, const QString& appPath)
{
    auto* round = new kiv::noEntry(&screen);
    round->move(340, 70);
    QObject::connect(round, &kiv::noEntry::finish, round, &QWidget::hide);
    round->show();
    round->start();

    auto* square = new kiv::noEntrySquare(&screen);
    square->move(410, 70);
    QObject::connect(square, &kiv::noEntrySquare::finish, square, &QWidget::hide);
    try {
        square->start(appPath + "data3\\b\\no_entry.kiv");
        square->show();
    } catch (const kiv::KivError& error) {
        std::printf("no-entry sign: %s\n", qPrintable(error.description()));
    }
    // Reached even when the square sign failed to start.
    std::printf("no-entry signs: %dx%d and %dx%d\n", round->width(), round->height(), square->width(),
                square->height());
}
