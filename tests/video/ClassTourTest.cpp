/*
 * Checks how a tour is read from a title's database table and what its reader does with gaps,
 * duplicates and failures. A test writes its rows through the fixture's write(), which then opens
 * the database; the ClassTour is started on that database and its typeTour records are compared
 * with the rows. Starting gives the id of the first row, visible or not, or 0 when the table is
 * empty. The order matters: table, database, tour, and only then the records, since reading from a
 * tour that was not started raises an error.
 */
#include "video/ClassTour.h"

#include "builder/TourTable.h"
#include "common/KIVDatabase.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/TestTitle.h"

#include <functional>

using namespace kiv;
using title::TourPlace;

namespace {

class ClassTourTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<test::TestTitle>(tempPath(QStringLiteral("title")));
    }

    // Write the tour and open the title as a component does.
    void write(const QList<TourPlace>& places, bool withOrder = true,
               const QString& table = QStringLiteral("videotour"))
    {
        // The rows go in before the database is opened. The function has to stay void, because
        // ASSERT_EQ returns from it on failure.
        title::writeTourTable(*title, table, places, withOrder);
        ASSERT_EQ(db.start(title->appPath()), QString());
    }

    static QList<qint32> ids(const QList<typeTour>& places)
    {
        QList<qint32> result;
        for (const typeTour& place : places)
            result.append(place.videoId);
        return result;
    }

    // Members are destroyed in reverse order: the tour, then the database, then the title both
    // were read from.
    std::unique_ptr<test::TestTitle> title;
    KIVDatabase db;
    ClassTour tour;
};

TEST_F(ClassTourTest, ListsTheVisiblePlacesInTheTablesOrder)
{
    // By orderid the ids run 3, 5, 7, 1; dropping the invisible 3 leaves 5, 7, 1. Neither the
    // order of writing (7, 3, 5, 1) nor that of the ids would give this list.
    write({
        {.videoId = 7, .videoName = QStringLiteral("Tunnel"), .orderid = 3},
        {.videoId = 3, .videoName = QStringLiteral("Store"), .invisible = true, .orderid = 1},
        {.videoId = 5, .videoName = QStringLiteral("Gate"), .orderid = 2},
        {.videoId = 1, .videoName = QStringLiteral("Pitch"), .orderid = 4},
    });
    EXPECT_EQ(tour.start(db), 3); // the first row, although it is invisible
    EXPECT_EQ(ids(tour.getAllVisibleRecords()), (QList<qint32>{5, 7, 1}));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ClassTourTest, WithoutAnOrderColumnThePlacesGoByVideoId)
{
    // Written as 7, 3, 5, so both the first place and the list show that the ids were sorted.
    write({{.videoId = 7}, {.videoId = 3}, {.videoId = 5}}, false);
    EXPECT_EQ(tour.start(db), 3);
    EXPECT_EQ(ids(tour.getAllVisibleRecords()), (QList<qint32>{3, 5, 7}));
}

TEST_F(ClassTourTest, ReadsAPlaceWithItsEmptyCells)
{
    write({
        {.videoId = 1,
         .videoName = QStringLiteral("Gate"),
         .n = 2,
         .s = 0,
         .w = -1,
         .e = 4,
         .nw = 5,
         .sw = {},
         .ne = 6,
         .se = {},
         .upstairs = 8,
         .downstairs = {},
         .soundFX = QStringLiteral("whistle"),
         .orderid = 1},
        {.videoId = 2,
         .videoName = {},
         .n = 1,
         .s = 1,
         .w = 1,
         .e = 1,
         .nw = {},
         .sw = {},
         .ne = {},
         .se = {},
         .upstairs = {},
         .downstairs = {},
         .invisible = true,
         .soundFX = {},
         .orderid = 2},
    });
    tour.start2(db, QStringLiteral("videotour"));
    // Empty diagonal and stair cells (sw, se, downstairs) read as -1, the same as the -1 stored in
    // w, while the 0 stored in s stays 0.
    EXPECT_EQ(tour.getRecord(1), (typeTour{1, QStringLiteral("Gate"), 2, 0, -1, 4, 5, -1, 6, -1, 8, -1, false,
                                           QStringLiteral("whistle")}));
    // An empty name becomes the text NULL, but an empty sound becomes an empty string.
    EXPECT_EQ(tour.getRecord(2), (typeTour{2, QStringLiteral("NULL"), 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, true, {}}));
}

TEST_F(ClassTourTest, AnIdTheTableDoesNotHoldIsPlaceZeroWithEveryLinkZero)
{
    write({{.videoId = 1, .orderid = 1}});
    tour.start(db);
    // An unknown id raises no error. The caller gets a default record, whose links of 0 differ
    // from the -1 of an empty cell.
    const typeTour missing = tour.getRecord(99);
    EXPECT_EQ(missing, typeTour{});
    EXPECT_EQ(missing.n, 0); // a way, to place 0
    EXPECT_EQ(missing.downstairs, 0);
}

TEST_F(ClassTourTest, AnEmptyMainLinkFailsTheRead)
{
    // Unlike the diagonals, n may not be empty. Place 1 is sound and is read first, to show that
    // the error belongs to the row and not to the table.
    write({{.videoId = 1, .orderid = 1}, {.videoId = 2, .n = {}, .orderid = 2}});
    tour.start(db);
    EXPECT_EQ(tour.getRecord(1).videoId, 1);
    try {
        tour.getRecord(2);
        FAIL() << "read a place without an up link";
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrInvalidUseOfNull);
    }
    // The list has to read place 2 as well, so one such row fails the whole list.
    EXPECT_THROW(tour.getAllVisibleRecords(), KivError);
}

TEST_F(ClassTourTest, AllInvisibleGivesNoPlacesButTheFirstRow)
{
    // The first row goes by orderid, which gives 4 and not the lower id 2.
    write({{.videoId = 4, .invisible = true, .orderid = 1}, {.videoId = 2, .invisible = true, .orderid = 2}});
    EXPECT_EQ(tour.start(db), 4);
    EXPECT_TRUE(tour.getAllVisibleRecords().isEmpty());
}

TEST_F(ClassTourTest, AnEmptyTableStartsAtZero)
{
    write({});
    EXPECT_EQ(tour.start(db), 0);
    EXPECT_TRUE(tour.getAllVisibleRecords().isEmpty());
    // Looking up the 0 that start gave finds no row, and yields the default record.
    EXPECT_EQ(tour.getRecord(0), typeTour{});
}

TEST_F(ClassTourTest, TwoRowsOfOneIdAreListedOnceEachAndTheFirstIsTheOneRead)
{
    // Searching again from the first row for each listed id never got past
    // the second row here.
    write({
        {.videoId = 1, .videoName = QStringLiteral("Gate"), .orderid = 1},
        {.videoId = 2, .videoName = QStringLiteral("Hall"), .orderid = 2},
        {.videoId = 2, .videoName = QStringLiteral("Hall again"), .orderid = 3},
        {.videoId = 3, .videoName = QStringLiteral("Pitch"), .orderid = 4},
    });
    tour.start(db);
    QStringList names;
    for (const typeTour& place : tour.getAllVisibleRecords())
        names.append(place.videoName);
    EXPECT_EQ(names, (QStringList{"Gate", "Hall", "Hall again", "Pitch"}));
    // With two rows of id 2, the lookup takes the one with the lower orderid.
    EXPECT_EQ(tour.getRecord(2).videoName, QStringLiteral("Hall"));
}

TEST_F(ClassTourTest, FailuresReachTheCaller)
{
    // The database is open but no tour table was written and the tour was not started, so both
    // reads must fail by themselves.
    ASSERT_EQ(db.start(title->appPath()), QString());
    for (const auto& read : std::initializer_list<std::function<void()>>{[this] { tour.getRecord(1); },
                                                                         [this] { tour.getAllVisibleRecords(); }}) {
        try {
            read();
            FAIL() << "read a tour before it started";
        } catch (const KivError& error) {
            EXPECT_EQ(error.number(), ErrObjectNotSet);
        }
    }
    // No such table: the query's failure is shown, then raised.
    EXPECT_THROW(tour.start2(db, QStringLiteral("notour")), KivError);
    ASSERT_EQ(presenter_.messages.size(), 1);
    // The first 17 characters end just before the error number, which is left unchecked.
    EXPECT_EQ(presenter_.messages[0].title.left(17), QStringLiteral("Unexpected Error "));
    EXPECT_TRUE(presenter_.messages[0].title.endsWith(QStringLiteral(", OpenRsFullUpdate")));
}

TEST_F(ClassTourTest, AnyTableNameIsAnIdentifier)
{
    // Put into a query unquoted, this name would end the statement and drop the strings table.
    write({{.videoId = 9, .orderid = 1}}, true, QStringLiteral("tour; DROP TABLE strings"));
    EXPECT_EQ(tour.start2(db, QStringLiteral("tour; DROP TABLE strings")), 9);
    // The strings table still has its two fields, so the DROP in the name was not run.
    EXPECT_EQ(db.getDB()->tableFieldNames(QStringLiteral("strings")).size(), 2);
}

} // namespace
