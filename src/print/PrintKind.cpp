#include "print/PrintKind.h"

#include <array>

namespace kiv {
namespace {

using Page = PrintKind::Page;
constexpr qint32 kPortrait = PrintKind::kPortrait;
constexpr qint32 kLandscape = PrintKind::kLandscape;

const std::array<PrintKind, 9>& kinds()
{
    // The background folders are the titles' own names, "posterland"
    // included; the T-shirt transfers share the portrait posters'.
    static const std::array<PrintKind, 9> table{{
        {1, QStringLiteral("CalPort"), QStringLiteral("CalPort"), kPortrait, Page::YearCalendar, false},
        {2, QStringLiteral("CalLand"), QStringLiteral("CalLand"), kLandscape, Page::YearCalendar, false},
        {3, QStringLiteral("CalMonthPort"), QStringLiteral("CalMPort"), kPortrait, Page::MonthCalendar, false},
        {4, QStringLiteral("CalMonthLand"), QStringLiteral("CalMLand"), kLandscape, Page::MonthCalendar, false},
        {5, QStringLiteral("Greetings"), QStringLiteral("Greetings"), kPortrait, Page::Greeting, false},
        {6, QStringLiteral("PosterPort"), QStringLiteral("PosterPort"), kPortrait, Page::BackgroundOnly, false},
        {7, QStringLiteral("Tshirt"), QStringLiteral("PosterPort"), kPortrait, Page::BackgroundOnly, true},
        {8, QStringLiteral("PosterLand"), QStringLiteral("posterland"), kLandscape, Page::BackgroundOnly, false},
        {PrintKind::kFixtureList, QStringLiteral("$"), QStringLiteral("PosterPort"), kPortrait, Page::FixtureList,
         false},
    }};
    return table;
}

} // namespace

const PrintKind* PrintKind::find(qint32 number)
{
    for (const PrintKind& kind : kinds()) {
        if (kind.number == number)
            return &kind;
    }
    return nullptr;
}

qint32 PrintKind::numberOf(const QString& gamesName)
{
    for (const PrintKind& kind : kinds()) {
        if (kind.gamesName == gamesName)
            return kind.number;
    }
    return 0;
}

} // namespace kiv
