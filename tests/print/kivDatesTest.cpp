#include "print/kivDates.h"

#include "support/ScopedLocale.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

TEST(MakeDateTest, CountsFromTheRuntimesDayZero)
{
    const struct {
        int day, month, year;
        QDate expected;
    } cases[] = {
        {1, 1, 2001, {2001, 1, 1}},
        {1, 11, 2005, {2005, 11, 1}},
        {1, 2, 2004, {2004, 2, 1}},
        {15, 6, 1990, {1990, 6, 15}},
        // The days come first, in January 1900: a month with fewer days
        // keeps its last one, and 1900 was no leap year.
        {31, 2, 2001, {2001, 2, 28}},
        {29, 2, 2004, {2004, 2, 28}},
        {31, 4, 2010, {2010, 4, 30}},
        // Out-of-range parts count on.
        {0, 1, 2001, {2000, 12, 31}},
        {1, 13, 2001, {2002, 1, 1}},
        {1, 0, 2001, {2000, 12, 1}},
        {255, 1, 2001, {2001, 9, 12}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeDate(quint8(c.day), quint8(c.month), qint16(c.year)), c.expected)
            << c.day << "/" << c.month << "/" << c.year;
}

TEST(FormatLocalDateTest, UsesTheUsersShortDateFormat)
{
    {
        ScopedLocale british("en_GB");
        EXPECT_EQ(FormatLocalDate({2001, 1, 5}), QStringLiteral("05/01/2001"));
    }
    {
        ScopedLocale german("de_DE");
        EXPECT_EQ(FormatLocalDate({2001, 1, 5}), QStringLiteral("05.01.01"));
    }
    EXPECT_EQ(FormatLocalDate({}), QString());
}

TEST(DateFromValueTest, ReadsTheDatesDatabasesStore)
{
    const QDate august13(2005, 8, 13);
    EXPECT_EQ(DateFromValue(QStringLiteral("2005-08-13 15:00:00")), august13);
    EXPECT_EQ(DateFromValue(QStringLiteral("2005-08-13")), august13);
    EXPECT_EQ(DateFromValue(august13), august13);
    EXPECT_EQ(DateFromValue(QDateTime(august13, QTime(15, 0))), august13);
    EXPECT_FALSE(DateFromValue(QVariant()).isValid());
    EXPECT_FALSE(DateFromValue(QStringLiteral("Saturday")).isValid());
    EXPECT_FALSE(DateFromValue(38577).isValid()) << "a number is no date";
}

TEST(MonthNameTest, StandaloneNamesOfTheUsersLocale)
{
    {
        ScopedLocale british("en_GB");
        EXPECT_EQ(MonthName(1, true), QStringLiteral("Jan"));
        EXPECT_EQ(MonthName(9, true), QStringLiteral("Sept"));
        EXPECT_EQ(MonthName(9, false), QStringLiteral("September"));
        EXPECT_EQ(WeekdayName(1), QStringLiteral("Mon"));
        EXPECT_EQ(WeekdayName(7), QStringLiteral("Sun"));
    }
    {
        ScopedLocale german("de_DE");
        EXPECT_EQ(MonthName(3, true), QStringLiteral("Mär"));
        EXPECT_EQ(MonthName(3, false), QStringLiteral("März"));
        EXPECT_EQ(WeekdayName(1), QStringLiteral("Mo"));
    }
    {
        ScopedLocale polish("pl_PL");
        EXPECT_EQ(MonthName(1, false), QStringLiteral("styczeń")) << "the heading's form, not \"stycznia\"";
    }
}

} // namespace
} // namespace kiv::test
