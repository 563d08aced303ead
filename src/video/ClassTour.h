#pragma once

#include "../platform/KivExport.h"

#include <QList>
#include <QString>
#include <memory>

namespace kiv {

class KIVDatabase;

// One place of a virtual tour. Each link is the videoId of the place
// reached in that direction, or -1 for no way; any other value, 0
// included, is a way, since stored tours rely on it.
struct typeTour {
    static constexpr qint32 kNoWay = -1;

    qint32 videoId = 0;
    QString videoName;
    qint32 n = 0; // up
    qint32 s = 0; // down
    qint32 w = 0; // left
    qint32 e = 0; // right
    qint32 nw = 0;
    qint32 sw = 0;
    qint32 ne = 0;
    qint32 se = 0;
    qint32 upstairs = 0;    // one floor up
    qint32 downstairs = 0;  // one floor down
    bool invisible = false; // reachable, but not offered in the list of places
    QString soundFX;        // a sound that goes with the place; "" for none

    bool operator==(const typeTour&) const = default;
};

// The graph of a virtual tour, read from one table of the content
// database: a row per place, in the table's order (its orderid column, or
// videoid when it has none), read once at start. Works on the caller's
// connection without closing it. Database failures reach the caller as KivError; operations
// before a start raise ErrObjectNotSet.
class KIV_EXPORT ClassTour {
public:
    ClassTour();
    ~ClassTour();
    ClassTour(const ClassTour&) = delete;
    ClassTour& operator=(const ClassTour&) = delete;

    // start2 on the table "videotour".
    qint32 start(KIVDatabase& pDB);
    // The visible places in the table's order; empty when none is visible.
    // Each is read from its own row, so two rows of one videoId are two
    // places.
    QList<typeTour> getAllVisibleRecords();
    // The first row of that videoId: a Null name reads as "NULL", Null
    // diagonal and stair links as -1, a Null sound as "", and the place is
    // invisible unless its invisible cell reads as no. A Null up, down, left
    // or right link raises ErrInvalidUseOfNull. An id the table does not
    // hold gives the place 0 with an empty name and all ten links 0.
    typeTour getRecord(qint32 pID);
    // Read the table pTableprefix (its name) on the connection; the videoId
    // of its first row, or 0 when it has no rows.
    qint32 start2(KIVDatabase& pDB, const QString& pTableprefix);

private:
    // The places as start read them.
    struct Places;

    const Places& started() const;

    std::unique_ptr<const Places> places_;
};

} // namespace kiv
