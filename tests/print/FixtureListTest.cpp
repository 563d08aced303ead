/*
 * Writes fixture lists into the database of a temporary title, reads them back through
 * FixtureList::select and checks the heading, the rows, their order and the error numbers. The
 * selector's value picks a list by its orderid, and the list's passid leads to the query that
 * yields its fixtures. Databases are filled inside an inner scope, so the writing object is
 * destroyed before select opens the same title. FixtureDateText is also tested on rows built by
 * hand, without a database.
 */
#include "print/FixtureList.h"

#include "builder/FixturesDatabase.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/ScopedLocale.h"
#include "support/TestTitle.h"

namespace kiv::test {
namespace {

using title::FixturesDatabase;

// Gives each test a title of its own in a temporary folder, so a list stored by one test can't
// show up in another.
class FixtureListTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
    }

    static FixturesDatabase::Fixture at(int year, int month, int day, const char* opponent)
    {
        // Leaves info1l, the date text, at its default. The kick-off at 15:00 matters: a fixture
        // on the end date lies after that day's midnight and must still be taken.
        return {QDateTime(QDate(year, month, day), QTime(15, 0)), QLatin1String(opponent), QStringLiteral("Home")};
    }

    // A season of five fixtures, of which the selector's dates take the
    // middle three.
    FixturesDatabase::List season(FixturesDatabase::Dates dates) const
    {
        // The fixtures are stored out of date order on purpose, so a sorted result proves that
        // select orders them. With both dates, 30 July 2005 falls before the start on 1 August and
        // 20 May 2006 after the end on 13 May, which leaves three.
        FixturesDatabase::List list{2,
                                    QStringLiteral("League 2005/06"),
                                    QStringLiteral("7"),
                                    {2005, 8, 1},
                                    {2006, 5, 13},
                                    dates,
                                    false,
                                    {at(2006, 5, 20, "After"), at(2005, 8, 13, "Athletic"), at(2005, 7, 30, "Before"),
                                     at(2006, 5, 13, "Last day"), at(2005, 12, 26, "Boxing Day")}};
        // Index 4 is the fixture of 26 December in the stored order above; it comes second once
        // the rows are sorted. Reordering the initialiser would put the text on another fixture.
        list.fixtures[4].info1l = QStringLiteral("Boxing Day");
        return list;
    }

    static QStringList opponents(const FixtureList& list)
    {
        QStringList names;
        for (const FixtureRow& row : list.rows)
            names.append(row.info2a);
        return names;
    }

    // Returns the number of the KivError the action raises, or 0 if it raises nothing. Other
    // exceptions pass through and fail the test.
    static int errorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const KivError& error) {
            return error.number();
        }
        return 0;
    }

    std::unique_ptr<TestTitle> title;
};

TEST_F(FixtureListTest, TheSelectorsRowNamesTheHeadingAndTheQueryWithItsDates)
{
    {
        // The Cup fixture of 1 September 2005 lies within the league's dates, so its absence from
        // list 2 shows that the lists are kept apart by more than their dates.
        FixturesDatabase fixtures(title->appPath());
        fixtures.addList({1,
                          QStringLiteral("Cup"),
                          QStringLiteral("3"),
                          {},
                          {},
                          FixturesDatabase::Dates::None,
                          false,
                          {at(2005, 9, 1, "Cup opponent")}});
        fixtures.addList(season(FixturesDatabase::Dates::Both));
    }
    const FixtureList list = FixtureList::select(title->appPath(), QStringLiteral("2"));
    EXPECT_EQ(list.heading, QStringLiteral("League 2005/06"));
    EXPECT_EQ(opponents(list),
              QStringList({QStringLiteral("Athletic"), QStringLiteral("Boxing Day"), QStringLiteral("Last day")}));
    EXPECT_EQ(list.rows.at(0).info2b, QStringLiteral("Home"));
    EXPECT_EQ(list.rows.at(1).info1l, QVariant(QStringLiteral("Boxing Day")));

    EXPECT_EQ(opponents(FixtureList::select(title->appPath(), QStringLiteral("1"))),
              QStringList({QStringLiteral("Cup opponent")}));
}

TEST_F(FixtureListTest, AQueryTakesOnlyTheDatesItHasParametersFor)
{
    {
        FixturesDatabase fixtures(title->appPath());
        // From the start date on, only the fixture of 30 July drops out, leaving four of five; the
        // one after the end date stays.
        FixturesDatabase::List fromStart = season(FixturesDatabase::Dates::StartOnly);
        fixtures.addList(fromStart);
        FixturesDatabase::List all = season(FixturesDatabase::Dates::None);
        // The second list needs its own orderid and passid, since both start as copies of the same
        // season and would otherwise share selector value and query.
        all.orderid = 3;
        all.passid = QStringLiteral("8");
        fixtures.addList(all);
    }
    EXPECT_EQ(FixtureList::select(title->appPath(), QStringLiteral("2")).rows.size(), 4) << "from the start date on";
    EXPECT_EQ(FixtureList::select(title->appPath(), QStringLiteral("3")).rows.size(), 5) << "every fixture";
}

TEST_F(FixtureListTest, AListWithoutDatesOrDateTextsStillReads)
{
    {
        FixturesDatabase fixtures(title->appPath());
        FixturesDatabase::List list = season(FixturesDatabase::Dates::Both);
        list.startDate = {};
        list.endDate = {};
        list.withoutDateText = true;
        fixtures.addList(list);
    }
    const FixtureList list = FixtureList::select(title->appPath(), QStringLiteral("2"));
    // An assertion, because the lines below read row 0, which must exist. That row is now the
    // fixture of 30 July, which the start date would have cut off.
    ASSERT_EQ(list.rows.size(), 5) << "a null date narrows nothing";
    EXPECT_TRUE(list.rows.at(0).info1l.isNull());
    ScopedLocale british("en_GB");
    EXPECT_EQ(FixtureDateText(list.rows.at(0)), QStringLiteral("30/07/2005"));
}

TEST_F(FixtureListTest, TheDateColumnShowsTheDateTextElseTheLocalShortDate)
{
    ScopedLocale british("en_GB");
    // The database date is text with a time; only its day reaches the column, in the format of the
    // locale set above.
    const QVariant kickOff = QStringLiteral("2005-12-26 15:00:00");
    EXPECT_EQ(FixtureDateText({QStringLiteral("Boxing Day"), kickOff, {}, {}}), QStringLiteral("Boxing Day"));
    EXPECT_EQ(FixtureDateText({QVariant(), kickOff, {}, {}}), QStringLiteral("26/12/2005"));
    // An empty text inside the variant counts as no date text, just like a null variant. With
    // neither text nor date the result is empty rather than an error.
    EXPECT_EQ(FixtureDateText({QString(), kickOff, {}, {}}), QStringLiteral("26/12/2005"));
    EXPECT_EQ(FixtureDateText({QVariant(), QVariant(), {}, {}}), QString());
}

TEST_F(FixtureListTest, AListThatCannotBeReadRaises)
{
    // Must run before any FixturesDatabase is made here, as SetUp creates only the title.
    EXPECT_EQ(errorOf([&] { FixtureList::select(title->appPath(), QStringLiteral("2")); }), ErrFileNotFoundDb)
        << "no fixtures.kiv";
    {
        FixturesDatabase fixtures(title->appPath());
        fixtures.addList(season(FixturesDatabase::Dates::Both));
        // Adds a selector row by hand whose passid, 99, has no matching query, which addList isn't
        // used for. Selector 5 therefore finds its row and fails one step later than selector 4,
        // with a different error.
        fixtures.db().execute(QStringLiteral("INSERT INTO fixtureselector VALUES (5, 'Friendlies', '99', NULL, NULL)"));
    }
    EXPECT_EQ(errorOf([&] { FixtureList::select(title->appPath(), QStringLiteral("4")); }), ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { FixtureList::select(title->appPath(), QStringLiteral("2 OR 1=1")); }), ErrNoCurrentRecord)
        << "the selector is a value, never SQL";
    EXPECT_EQ(errorOf([&] { FixtureList::select(title->appPath(), QStringLiteral("5")); }), ErrItemNotFound)
        << "no query FixtureList99";
}

} // namespace
} // namespace kiv::test
