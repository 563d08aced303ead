#include "Controls.h"

#include <KIVCommon2/common/kivButton.h>

#include <cstdio>

// Two option buttons: the one pressed stays down and lets the other go.
void placeButtons(QWidget& screen, const QString& appPath)
{
    auto* home = new kiv::kivButton(&screen);
    auto* away = new kiv::kivButton(&screen);
    for (kiv::kivButton* button : {home, away}) {
        button->setBOptionButton(true);
        button->setSfnSoundMouseDown("g1_s03");
        button->start(appPath); // the pictures up.kiv, down.kiv, ... of the folder data3\b
    }
    away->move(60, 0);
    QObject::connect(home, &kiv::kivButton::evMouseDown, away, &kiv::kivButton::releaseOptionButton);
    QObject::connect(away, &kiv::kivButton::evMouseDown, home, &kiv::kivButton::releaseOptionButton);
    home->setOptionButton(); // chosen at first

    // A button that leads nowhere yet flashes its no-entry picture.
    QObject::connect(away, &kiv::kivButton::evClicked, away, &kiv::kivButton::showNoEntry);
    std::printf("buttons: home %s, away %s\n", qPrintable(home->shownState()), qPrintable(away->shownState()));
}
