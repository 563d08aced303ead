#include "Controls.h"

#include <KIVCommon2/common/kivScrollbox.h>

#include <cstdio>

// A list of the club's seasons in two levels.
void placeList(QWidget& screen, const QString&)
{
    auto* list = new kiv::kivScrollbox(&screen);
    list->setGeometry(0, 70, 320, 240);
    list->add("1950s", "The fifties", 1, false);
    list->add("1955", "1955: the first cup", 2, false);
    list->add("1960s", "The sixties", 1, false);
    list->draw_items(); // once, after adding without redrawing
    QObject::connect(list, &kiv::kivScrollbox::Chosen,
                     [](const QString& key) { std::printf("list: season %s chosen\n", qPrintable(key)); });
    QObject::connect(list, &kiv::kivScrollbox::CloseClicked, [](const QString&) { /* a double click */ });

    list->selectItem("1955", true); // by its key, as a click on it
    std::printf("list: %d items, row %d selected: %s\n", list->count(), list->selectedItem(),
                qPrintable(list->getSelectedItemText()));
}
