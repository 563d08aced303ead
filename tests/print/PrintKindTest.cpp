#include "print/PrintKind.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

TEST(PrintKindTest, TheGamesTablesNamesAreComparedExactly)
{
    const struct {
        const char* name;
        qint32 number;
    } cases[] = {
        {"CalPort", 1},   {"CalLand", 2},    {"CalMonthPort", 3}, {"CalMonthLand", 4},
        {"Greetings", 5}, {"PosterPort", 6}, {"Tshirt", 7},       {"PosterLand", 8},
        {"$", 9},         {"calport", 0},    {"CalPort ", 0},     {"", 0},
        {"TShirt", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintKind::numberOf(QLatin1String(c.name)), c.number) << c.name;
}

TEST(PrintKindTest, EachKindHasItsFolderOrientationAndPage)
{
    using Page = PrintKind::Page;
    const struct {
        qint32 number;
        const char* folder;
        qint32 orientation;
        Page page;
    } cases[] = {
        {1, "CalPort", 1, Page::YearCalendar},      {2, "CalLand", 2, Page::YearCalendar},
        {3, "CalMPort", 1, Page::MonthCalendar},    {4, "CalMLand", 2, Page::MonthCalendar},
        {5, "Greetings", 1, Page::Greeting},        {6, "PosterPort", 1, Page::BackgroundOnly},
        {7, "PosterPort", 1, Page::BackgroundOnly}, {8, "posterland", 2, Page::BackgroundOnly},
        {9, "PosterPort", 1, Page::FixtureList},
    };
    for (const auto& c : cases) {
        const PrintKind* kind = PrintKind::find(c.number);
        ASSERT_NE(kind, nullptr) << c.number;
        EXPECT_EQ(kind->folder, QLatin1String(c.folder)) << c.number;
        EXPECT_EQ(kind->orientation, c.orientation) << c.number;
        EXPECT_EQ(kind->page, c.page) << c.number;
        EXPECT_EQ(kind->reversible, c.number == 7) << c.number;
    }
    EXPECT_EQ(PrintKind::find(0), nullptr);
    EXPECT_EQ(PrintKind::find(10), nullptr);
}

} // namespace
} // namespace kiv::test
