#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace kiv {

// One fixture of a list: its date as text or as a date, its main text (the
// opponent, say) and a further text (the ground, the competition).
struct FixtureRow {
    QVariant info1l;
    QVariant gmtdate;
    QString info2a;
    QString info2b;
};

// A fixture list of the club, as the print room prints it: its heading and
// its fixtures in the order the title's query gives them.
struct FixtureList {
    QString heading;
    QList<FixtureRow> rows;

    // Read the list whose row of the table `fixtureselector` in
    // "fixtures.kiv" of the title folder has the `orderid` `selector` (a
    // number as text): its `description1` is the heading, and its fixtures
    // are the rows of the stored query "FixtureList" + its `passid`, run
    // with the row's `Startdate` and `Enddate` as `p_startdate` and
    // `p_enddate` where the query has those parameters. A fixture column
    // the query does not give reads as empty. KivError when the file does
    // not open, no row has that `orderid`, or the query is missing or fails.
    static FixtureList select(const QString& appPath, const QString& selector);
};

// The text in a fixture's date column: its `info1l` when it has one, else
// its `gmtdate` in the user's short date format.
QString FixtureDateText(const FixtureRow& row);

} // namespace kiv
