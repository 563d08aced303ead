#include "video/videoNav.h"
#include "common/kivScrollbox_p.h"

#include "builder/TourTable.h"
#include "common/PropertyBag.h"
#include "common/kivScrollbox.h"
#include "platform/fake/FakeDrives.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"
#include "support/TestTitle.h"

#include <QTest>

#include <array>

using namespace kiv;
using title::TourPlace;

namespace {

// One videoChange as the host saw it: the video, the ten ways in the
// event's order (up, down, left, right, nw, sw, ne, se, upstairs,
// downstairs) and the sound.
struct Change {
    QString video;
    std::array<bool, 10> ways;
    QString sound;

    bool operator==(const Change&) const = default;
};

constexpr std::array<bool, 10> kAllWays{true, true, true, true, true, true, true, true, true, true};

class VideoNavTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<test::TestTitle>(tempPath(QStringLiteral("title")));
        QObject::connect(
            &nav, &videoNav::videoChange,
            [this](QString& video, bool& up, bool& down, bool& left, bool& right, bool& nw, bool& sw, bool& ne,
                   bool& se, bool& upstairs, bool& downstairs, QString& sound) {
                changes.append({video, {up, down, left, right, nw, sw, ne, se, upstairs, downstairs}, sound});
            });
    }

    // Write the tour with a video on the hard disk for each place (and for
    // the place 0 that links of 0 lead to), then start the control on it.
    void start(const QList<TourPlace>& places)
    {
        title::writeTourTable(*title, QStringLiteral("videotour"), places);
        for (const TourPlace& place : places)
            title->writeFile(video(place.videoId.toInt(), QStringLiteral("3\\")), "a video");
        title->writeFile(video(0, QStringLiteral("3\\")), "a video");
        nav.start(title->appPath());
    }

    static QString video(int id, const QString& folder, const QString& extension = QStringLiteral(".kiv"))
    {
        return folder + QStringLiteral("v%1").arg(id) + extension;
    }

    QString local(int id) const { return title->appPath() + QStringLiteral("3/v%1.kiv").arg(id); }

    kivScrollbox& list() const { return *nav.findChild<kivScrollbox*>(QStringLiteral("kivScroll")); }

    QStringList listed() const
    {
        QStringList entries;
        for (qint32 row = 1; row <= list().count(); ++row)
            entries.append(list().getKeyByID(row).toString() + QLatin1Char('=') +
                           kivScrollboxPrivate::of(list()).rowToolTip(row));
        return entries;
    }

    QList<qint32> highlightedRows() const
    {
        QList<qint32> rows;
        for (qint32 row = 1; row <= kivScrollboxPrivate::of(list()).rowCount(); ++row) {
            if (kivScrollboxPrivate::of(list()).isHighlighted(row))
                rows.append(row);
        }
        return rows;
    }

    void choose(qint32 row)
    {
        QTest::mouseClick(&list(), Qt::LeftButton, {}, kivScrollboxPrivate::of(list()).rowRect(row).center());
    }

    // A hub whose ten ways lead to places 2 to 11, each leading back down.
    static QList<TourPlace> hub()
    {
        QList<TourPlace> places{{.videoId = 1,
                                 .videoName = QStringLiteral("Centre circle"),
                                 .n = 2,
                                 .s = 3,
                                 .w = 4,
                                 .e = 5,
                                 .nw = 6,
                                 .sw = 7,
                                 .ne = 8,
                                 .se = 9,
                                 .upstairs = 10,
                                 .downstairs = 11,
                                 .soundFX = QStringLiteral("whistle"),
                                 .orderid = 1}};
        for (int id = 2; id <= 11; ++id)
            places.append({.videoId = id, .videoName = QStringLiteral("Place %1").arg(id), .s = 1, .orderid = id});
        return places;
    }

    std::unique_ptr<test::TestTitle> title;
    videoNav nav;
    QList<Change> changes;
};

TEST_F(VideoNavTest, StartListsTheVisiblePlacesAndMovesToTheFirstRow)
{
    start({
        {.videoId = 12, .videoName = QStringLiteral("Main gate"), .n = 14, .e = 13, .orderid = 1},
        {.videoId = 13, .videoName = QStringLiteral("Store"), .w = 12, .invisible = true, .orderid = 3},
        {.videoId = 14,
         .videoName = QStringLiteral("Reception"),
         .s = 12,
         .soundFX = QStringLiteral("bell"),
         .orderid = 2},
    });
    EXPECT_EQ(listed(), (QStringList{"12=Main gate", "14=Reception"}));
    EXPECT_EQ(nav.getVideoID(), 12);
    EXPECT_EQ(nav.fn(), local(12));
    std::array<bool, 10> ways{};
    ways[0] = ways[3] = true; // up and right
    EXPECT_EQ(changes, (QList<Change>{{local(12), ways, QString()}}));
    EXPECT_EQ(highlightedRows(), QList<qint32>{1});
    EXPECT_TRUE(nav.canGoUp());
    EXPECT_TRUE(nav.canGoRight());
    EXPECT_FALSE(nav.canGoLeft());
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(VideoNavTest, EveryDirectionLeadsWhereItsLinkSays)
{
    const struct {
        const char* name;
        bool (videoNav::*can)() const;
        bool (videoNav::*go)();
        qint32 to;
    } directions[] = {
        {"up", &videoNav::canGoUp, &videoNav::goUp, 2},
        {"down", &videoNav::canGoDown, &videoNav::goDown, 3},
        {"left", &videoNav::canGoLeft, &videoNav::goLeft, 4},
        {"right", &videoNav::canGoRight, &videoNav::goRight, 5},
        {"north-west", &videoNav::canGoNW, &videoNav::goNW, 6},
        {"south-west", &videoNav::canGoSW, &videoNav::goSW, 7},
        {"north-east", &videoNav::canGoNE, &videoNav::goNE, 8},
        {"south-east", &videoNav::canGoSE, &videoNav::goSE, 9},
        {"upstairs", &videoNav::canGoUpStairs, &videoNav::goUpStairs, 10},
        {"downstairs", &videoNav::canGoDownStairs, &videoNav::goDownStairs, 11},
    };
    start(hub());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], (Change{local(1), kAllWays, QStringLiteral("whistle")}));
    for (const auto& d : directions) {
        SCOPED_TRACE(d.name);
        changes.clear();
        EXPECT_TRUE((nav.*d.can)());
        EXPECT_TRUE((nav.*d.go)());
        EXPECT_EQ(nav.getVideoID(), d.to);
        std::array<bool, 10> back{};
        back[1] = true; // down, to the centre
        EXPECT_EQ(changes, (QList<Change>{{local(d.to), back, QString()}}));
        EXPECT_EQ(highlightedRows(), QList<qint32>{d.to});
        ASSERT_TRUE(nav.goDown());
        ASSERT_EQ(nav.getVideoID(), 1);
    }
}

TEST_F(VideoNavTest, NoWayMeansNoMoveAndNoEvent)
{
    start(hub());
    ASSERT_TRUE(nav.goUp());
    changes.clear();
    for (bool (videoNav::*go)() :
         {&videoNav::goUp, &videoNav::goLeft, &videoNav::goRight, &videoNav::goNE, &videoNav::goSE, &videoNav::goNW,
          &videoNav::goSW, &videoNav::goUpStairs, &videoNav::goDownStairs})
        EXPECT_FALSE((nav.*go)());
    EXPECT_EQ(nav.getVideoID(), 2);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(VideoNavTest, ALinkOfZeroIsAWayToAPlaceWithEveryWayOpen)
{
    // The table holds no place 0: it reads with every link 0.
    start({{.videoId = 1, .videoName = QStringLiteral("Gate"), .e = 0, .orderid = 1}});
    ASSERT_TRUE(nav.canGoRight());
    changes.clear();
    EXPECT_TRUE(nav.goRight());
    EXPECT_EQ(nav.getVideoID(), 0);
    EXPECT_EQ(changes, (QList<Change>{{local(0), kAllWays, QString()}}));
    EXPECT_TRUE(highlightedRows().isEmpty());
    EXPECT_TRUE(nav.goUp()); // and on to place 0 again
}

TEST_F(VideoNavTest, AMoveThatFailsKeepsThePlace)
{
    // An invisible place is read only when it is reached.
    start({{.videoId = 1, .videoName = QStringLiteral("Gate"), .e = 2, .orderid = 1},
           {.videoId = 2, .videoName = QStringLiteral("Broken"), .n = {}, .invisible = true, .orderid = 2}});
    changes.clear();
    EXPECT_FALSE(nav.goRight());
    EXPECT_EQ(nav.getVideoID(), 1);
    EXPECT_EQ(nav.fn(), local(1));
    EXPECT_TRUE(nav.canGoRight());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(highlightedRows(), QList<qint32>{1});
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(VideoNavTest, ChoosingAPlaceMovesThereUnlessItIsTheCurrentOne)
{
    start(hub());
    changes.clear();
    choose(3);
    EXPECT_EQ(nav.getVideoID(), 3);
    choose(3);
    EXPECT_EQ(changes.size(), 1);
    // After a go move the entry chosen last leads back to its place.
    ASSERT_TRUE(nav.goDown());
    EXPECT_EQ(nav.getVideoID(), 1);
    choose(3);
    EXPECT_EQ(nav.getVideoID(), 3);
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(highlightedRows(), QList<qint32>{3});
}

TEST_F(VideoNavTest, TheFirstPlaceMayBeInvisible)
{
    start({{.videoId = 5, .videoName = QStringLiteral("Tunnel"), .n = 6, .invisible = true, .orderid = 1},
           {.videoId = 6, .videoName = QStringLiteral("Pitch"), .s = 5, .orderid = 2}});
    EXPECT_EQ(listed(), QStringList{"6=Pitch"});
    EXPECT_EQ(nav.getVideoID(), 5);
    EXPECT_TRUE(highlightedRows().isEmpty());
    ASSERT_TRUE(nav.goUp());
    EXPECT_EQ(highlightedRows(), QList<qint32>{1});
}

TEST_F(VideoNavTest, ATourOfInvisiblePlacesStartsWithAnEmptyList)
{
    start({{.videoId = 5, .videoName = QStringLiteral("Tunnel"), .n = 6, .invisible = true, .orderid = 1},
           {.videoId = 6, .videoName = QStringLiteral("Pitch"), .s = 5, .invisible = true, .orderid = 2}});
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(nav.getVideoID(), 5);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(presenter_.messages.isEmpty());
    EXPECT_TRUE(nav.goUp());
}

TEST_F(VideoNavTest, VideosAreLookedForInTheFolderAndWithTheExtensionGiven)
{
    nav.setVidPath(QStringLiteral("tour\\clips\\"));
    nav.setVidExt(QStringLiteral(".mpg"));
    title->writeFile(video(1, QStringLiteral("tour\\clips\\"), QStringLiteral(".mpg")), "a video");
    start({{.videoId = 1, .videoName = QStringLiteral("Gate"), .orderid = 1}});
    EXPECT_EQ(nav.fn(), title->appPath() + QStringLiteral("tour/clips/v1.mpg"));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(VideoNavTest, AVideoThatStayedOnTheDiscIsFoundThere)
{
    title->addData(QStringLiteral("team_name"), QStringLiteral("Rovers"));
    title->execute(QStringLiteral("CREATE TABLE cdlocations (path TEXT, volumelabel TEXT, message TEXT)"));
    title->execute(QStringLiteral("INSERT INTO cdlocations VALUES ('3\\v', 'DISC2', 'Insert the %1 disc 2')"));
    const QString disc = tempPath(QStringLiteral("disc")) + QLatin1Char('/');
    ASSERT_TRUE(test::writeTestFile(disc + QStringLiteral("3/v2.kiv"), "a video"));
    fake::FakeDrives drives;
    drives.drives.append({disc, QStringLiteral("DISC2")});
    ScopedService<Drives> installed(drives);
    start({{.videoId = 1, .videoName = QStringLiteral("Gate"), .e = 2, .orderid = 1},
           {.videoId = 2, .videoName = QStringLiteral("Box"), .w = 1, .orderid = 2}});
    QFile::remove(local(2));
    ASSERT_TRUE(nav.goRight());
    EXPECT_EQ(nav.fn(), disc + QStringLiteral("3/v2.kiv"));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(VideoNavTest, AHandlerThatAssignsTheVideoPathChangesIt)
{
    QObject::connect(&nav, &videoNav::videoChange,
                     [](QString& video, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&,
                        QString&) { video = QStringLiteral("/elsewhere/") + video.section(QLatin1Char('/'), -1); });
    start(hub());
    EXPECT_EQ(nav.fn(), QStringLiteral("/elsewhere/v1.kiv"));
    nav.setFn(QStringLiteral("/set/by/host.kiv"));
    EXPECT_EQ(nav.fn(), QStringLiteral("/set/by/host.kiv"));
}

TEST_F(VideoNavTest, MovesBeforeStartAndAfterFinishFail)
{
    // Before the first move the place has every link 0: each way looks open.
    EXPECT_TRUE(nav.canGoUp());
    EXPECT_FALSE(nav.goUp());
    start(hub());
    ASSERT_TRUE(nav.goUp());
    nav.finish();
    changes.clear();
    EXPECT_FALSE(nav.goDown());
    EXPECT_EQ(nav.getVideoID(), 2);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(VideoNavTest, AStartThatFailsIsReportedAndMovesNowhere)
{
    nav.setSTablePrefix(QStringLiteral("notour"));
    start(hub());
    ASSERT_EQ(presenter_.messages.size(), 2);
    EXPECT_TRUE(presenter_.messages[0].title.endsWith(QStringLiteral(", OpenRsFullUpdate")));
    EXPECT_EQ(presenter_.messages[1].title, QStringLiteral("Unexpected Error 91, Video Nav Start"));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(list().count(), 0);
    EXPECT_FALSE(nav.goUp());
}

TEST_F(VideoNavTest, PropertiesAreRestoredAndSaved)
{
    EXPECT_EQ(nav.VidPath(), QStringLiteral("3\\"));
    EXPECT_EQ(nav.VidExt(), QStringLiteral(".kiv"));
    EXPECT_EQ(nav.sTablePrefix(), QStringLiteral("videotour"));
    EXPECT_EQ(nav.fn(), QString());
    QStringList changed;
    QObject::connect(&nav, &videoNav::propertyChanged, [&changed](const QString& name) { changed.append(name); });
    MemoryPropertyBag screen;
    screen.writeProperty(QStringLiteral("VidExt"), QStringLiteral(".avi"));
    nav.readProperties(screen);
    EXPECT_EQ(nav.VidExt(), QStringLiteral(".avi"));
    EXPECT_EQ(nav.VidPath(), QStringLiteral("3\\"));
    nav.setSTablePrefix(QStringLiteral("tour2"));
    EXPECT_TRUE(changed.contains(QStringLiteral("sTablePrefix")));
    MemoryPropertyBag saved;
    nav.writeProperties(saved);
    EXPECT_EQ(saved.readProperty(QStringLiteral("VidPath"), {}), QVariant(QStringLiteral("3\\")));
    EXPECT_EQ(saved.readProperty(QStringLiteral("VidExt"), {}), QVariant(QStringLiteral(".avi")));
    EXPECT_EQ(saved.readProperty(QStringLiteral("sTablePrefix"), {}), QVariant(QStringLiteral("tour2")));
    EXPECT_FALSE(saved.contains(QStringLiteral("fn")));
}

TEST_F(VideoNavTest, TheListCoversTheControl)
{
    EXPECT_EQ(nav.size(), QSize(320, 240));
    EXPECT_EQ(list().geometry(), QRect(0, 0, 320, 240));
    nav.show();
    nav.resize(260, 180);
    EXPECT_EQ(list().geometry(), QRect(0, 0, 260, 180));
}

} // namespace
