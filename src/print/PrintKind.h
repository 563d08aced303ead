#pragma once

#include <QString>

namespace kiv {

// What the print room makes: the number the games launcher passes for an
// entry of the games table, the background folder it offers, the page's
// orientation and what is drawn on the background.
struct PrintKind {
    enum class Page { YearCalendar, MonthCalendar, Greeting, BackgroundOnly, FixtureList };
    // The orientations as the printer dialog takes them.
    static constexpr qint32 kPortrait = 1;
    static constexpr qint32 kLandscape = 2;
    static constexpr qint32 kFixtureList = 9;

    qint32 number;
    // The entry's name in the games table's `game` column; the fixture list
    // is every entry beginning with "$".
    QString gamesName;
    // The folder of its backgrounds under the title's "print" folder.
    QString folder;
    qint32 orientation;
    Page page;
    // Only the T-shirt transfer is printed reversed on request, and lets
    // no text colour be chosen.
    bool reversible;

    bool isCalendar() const { return page == Page::YearCalendar || page == Page::MonthCalendar; }
    bool isLandscape() const { return orientation == kLandscape; }

    // The kind of a number from 1 to 9, or nullptr.
    static const PrintKind* find(qint32 number);
    // The number of a games table name, compared exactly ("calport" is no
    // kind); 0 for a name of no kind.
    static qint32 numberOf(const QString& gamesName);
};

} // namespace kiv
