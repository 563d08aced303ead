#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace kiv::title {

class TitleBuilder;

// One row of a tour table as a title stores it: a null QVariant is an
// empty cell. Links default to -1, no way.
struct TourPlace {
    QVariant videoId{};
    QVariant videoName{};
    QVariant n = -1;
    QVariant s = -1;
    QVariant w = -1;
    QVariant e = -1;
    QVariant nw = -1;
    QVariant sw = -1;
    QVariant ne = -1;
    QVariant se = -1;
    QVariant upstairs = -1;
    QVariant downstairs = -1;
    QVariant invisible = false;
    QVariant soundFX{};
    QVariant orderid{}; // written only to a table with the column
};

// Create the tour table `table` with an index on videoId, as a converted
// title has it, with an orderid column when `withOrder` is set, and write
// the places in the order given.
void writeTourTable(TitleBuilder& title, const QString& table, const QList<TourPlace>& places, bool withOrder = true);

} // namespace kiv::title
