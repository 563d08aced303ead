#include "games/games.h"
#include "games/frm8Puzzle_p.h"
#include "print/frmPrintRoom_p.h"

#include "builder/FixturesDatabase.h"
#include "common/PropertyBag.h"
#include "games/GameTest.h"
#include "games/frm8Puzzle.h"
#include "games/frmKIVPictures.h"
#include "platform/KivError.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeWebViewFactory.h"
#include "print/frmPrintRoom.h"
#include "support/PrintRoomTitle.h"

#include <QSignalSpy>

namespace kiv::test {
namespace {

struct Entry {
    int id;
    bool include;
    bool printRoom;
    int orderid;
    const char* game;
};

class LauncherTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        title->execute(QStringLiteral("CREATE TABLE games (id INTEGER, include INTEGER, printroom INTEGER, orderid "
                                      "INTEGER, game TEXT COLLATE NOCASE)"));
        presenter_.onModal = [this](QDialog& window) { opened.append(describe(window)); };
    }

    void offer(std::initializer_list<Entry> entries) const
    {
        for (const Entry& e : entries)
            title->execute(QStringLiteral("INSERT INTO games VALUES (?, ?, ?, ?, ?)"),
                           {e.id, e.include ? 1 : 0, e.printRoom ? 1 : 0, e.orderid, QLatin1String(e.game)});
    }

    // The window's class, with what tells its game apart.
    static QString describe(QDialog& window)
    {
        QString name = QString::fromLatin1(window.metaObject()->className()).remove(QStringLiteral("kiv::"));
        if (auto* room = qobject_cast<frmPrintRoom*>(&window))
            name += QLatin1Char(' ') + QString::number(frmPrintRoomPrivate::of(*room).printKind());
        if (auto* puzzle = qobject_cast<frm8Puzzle*>(&window))
            name += QLatin1Char(' ') + QString::number(frm8PuzzlePrivate::of(*puzzle).board().size());
        return name;
    }

    // The picture keys of `steps` steps forwards (or backwards).
    QStringList steps(games& launcher, int count, bool forwards = true) const
    {
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            QString key = QStringLiteral("unchanged");
            forwards ? launcher.moveNextGame(key) : launcher.movePrevGame(key);
            keys.append(key);
        }
        return keys;
    }

    // Every game's window and content: the games console, a quiz question,
    // the guess-who people, the puzzle, the gallery, a shop page and the
    // print room.
    void writeEveryGame() const
    {
        writeGamesSkin();
        title->execute(QStringLiteral("CREATE TABLE quiz (quizlevel INTEGER, questionid INTEGER, question TEXT, "
                                      "\"Right\" TEXT, wrong1 TEXT, wrong2 TEXT)"));
        title->execute(QStringLiteral("INSERT INTO quiz VALUES (1, 1, 'Who?', 'Us', 'Them', 'Nobody')"));
        title->execute(QStringLiteral("CREATE TABLE player (id INTEGER, title TEXT, imagecount INTEGER)"));
        title->writeFile(QStringLiteral("data3\\puzzle.kiv"), pngPicture({120, 90}, Qt::darkCyan));
        title->writeFile(QStringLiteral("data3\\ax_console_2_pics.kiv"), pngPicture({576, 496}, Qt::darkBlue));
        title->writeFile(QStringLiteral("data3\\ax_console_2_shop.kiv"), pngPicture({576, 496}, Qt::darkMagenta));
        for (const char* button : {"c2_b1", "c2_b2", "c2_b3", "c2_b4", "c2_b5"}) {
            for (const char* state : {"_up", "_down"})
                title->writeFile(QStringLiteral("data3\\b\\%1%2.kiv").arg(QLatin1String(button), QLatin1String(state)),
                                 pngPicture({63, 63}, Qt::gray));
        }
        title->writeFile(QStringLiteral("pictures\\gallery"), "gallery marker\n");
        title->writeFile(QStringLiteral("pictures\\b_crest.kiv"), pngPicture({40, 30}, Qt::blue));
        title->writeFile(QStringLiteral("pictures\\a_ground.kiv"), pngPicture({40, 30}, Qt::red));
        title->writeFile(QStringLiteral("pictures\\notes.txt"), "not a picture");
        title->writeFile(QStringLiteral("store\\page1.html"), "<html><body>Scarves</body></html>");
        writePrintRoom(*title, kGamesKey);
    }

    // A launcher as a host sets it up for the title written above.
    void configure(games& launcher) const
    {
        launcher.setPicGalleryPath(QStringLiteral("pictures\\"));
        launcher.setShopdir(QStringLiteral("store\\"));
        launcher.setShopExt(QStringLiteral(".html"));
        launcher.setGuesswho_table(QStringLiteral("player"));
    }

    QStringList opened;
    fake::FakeClock clock{QDate(2019, 6, 15)};
    ScopedService<Clock> installedClock{clock};
    fake::FakeWebViewFactory views;
    ScopedService<WebViewFactory> installedViews{views};
};

TEST_F(LauncherTest, StepsThroughTheOfferedGamesByIdAndRoundAbout)
{
    offer({{7, true, false, 1, ""}, {1, true, false, 2, ""}, {5, true, true, 3, ""}, {3, false, false, 4, ""}});
    games launcher;
    EXPECT_TRUE(launcher.start(app()).isNull());
    EXPECT_EQ(launcher.getGameImage(), QStringLiteral("icp_7")) << "the first row";
    EXPECT_EQ(steps(launcher, 4), QStringList({QStringLiteral("icp_1"), QStringLiteral("icp_5"),
                                               QStringLiteral("icp_7"), QStringLiteral("icp_1")}))
        << "id 3 is not offered";
    EXPECT_EQ(steps(launcher, 2, false), QStringList({QStringLiteral("icp_7"), QStringLiteral("icp_5")}));
    EXPECT_EQ(launcher.currentGameId(), 5);
}

TEST_F(LauncherTest, AfterTwentyComesOne)
{
    offer({{20, true, false, 1, ""}, {1, true, false, 2, ""}});
    games launcher;
    launcher.start(app());
    EXPECT_EQ(steps(launcher, 2), QStringList({QStringLiteral("icp_1"), QStringLiteral("icp_20")}));
    EXPECT_EQ(steps(launcher, 1, false), QStringList({QStringLiteral("icp_1")}));
}

TEST_F(LauncherTest, SteppingEndsWhenNoOfferedGameLiesInOneToTwenty)
{
    offer({{25, true, false, 1, ""}, {0, true, false, 2, ""}});
    games launcher;
    launcher.start(app());
    EXPECT_EQ(steps(launcher, 1), QStringList({QStringLiteral("unchanged")}));
    EXPECT_EQ(steps(launcher, 1, false), QStringList({QStringLiteral("unchanged")}));
    EXPECT_EQ(launcher.getGameImage(), QStringLiteral("icp_25"));

    games unstarted;
    EXPECT_EQ(steps(unstarted, 1), QStringList({QStringLiteral("unchanged")}));
    EXPECT_EQ(unstarted.getGameImage(), QStringLiteral("icp_0"));
}

TEST_F(LauncherTest, Start2OffersOneScreensGamesFromTheLowestOrderid)
{
    offer({{9, true, true, 5, "CalLand"},
           {14, true, true, 2, "Tshirt"},
           {8, true, true, 7, "CalPort"},
           {6, true, false, 1, ""},
           {12, false, true, 1, "Greetings"}});
    games launcher;
    EXPECT_TRUE(launcher.start2(app(), true).isNull());
    EXPECT_EQ(launcher.getGameImage(), QStringLiteral("icp_14"));
    EXPECT_EQ(steps(launcher, 3),
              QStringList({QStringLiteral("icp_8"), QStringLiteral("icp_9"), QStringLiteral("icp_14")}))
        << "stepping follows the ids";
    launcher.start2(app(), false);
    EXPECT_EQ(launcher.getGameImage(), QStringLiteral("icp_6"));
    EXPECT_EQ(steps(launcher, 1), QStringList({QStringLiteral("icp_6")}));
}

TEST_F(LauncherTest, ATitleOfferingNoGameFailsTheStart)
{
    offer({{3, false, false, 1, ""}});
    games launcher;
    try {
        launcher.start(app());
        ADD_FAILURE() << "no error";
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrNoCurrentRecord);
    }
    EXPECT_THROW(launcher.start2(app(), true), KivError);
}

TEST_F(LauncherTest, EveryGameAndEveryPrintKindOpens)
{
    writeEveryGame();
    offer({{1, true, false, 1, ""},
           {2, true, false, 1, ""},
           {3, true, false, 1, ""},
           {4, true, false, 1, ""},
           {5, true, false, 1, ""},
           {6, true, false, 1, ""},
           {7, true, false, 1, ""},
           {8, true, true, 1, "CalPort"},
           {9, true, true, 1, "CalLand"},
           {10, true, true, 1, "CalMonthPort"},
           {11, true, true, 1, "CalMonthLand"},
           {12, true, true, 1, "Greetings"},
           {13, true, true, 1, "PosterPort"},
           {14, true, true, 1, "Tshirt"},
           {15, true, true, 1, "PosterLand"},
           {16, true, true, 1, "$1"}});
    title::FixturesDatabase(app()).addList({1, QStringLiteral("Fixtures"), 1, {}, {}, {}, false, {}});
    games launcher;
    configure(launcher);
    launcher.start(app());
    for (int game = 1; game <= 16; ++game) {
        EXPECT_TRUE(launcher.showGame().isNull());
        QString key;
        launcher.moveNextGame(key);
    }
    EXPECT_EQ(opened, QStringList({
                          QStringLiteral("frmShopWeb"),
                          QStringLiteral("frm8Puzzle 9"),
                          QStringLiteral("frm8Puzzle 16"),
                          QStringLiteral("frm8Puzzle 25"),
                          QStringLiteral("frmKIVPictures"),
                          QStringLiteral("frmGuessWho"),
                          QStringLiteral("frmQuiz"),
                          QStringLiteral("frmPrintRoom 1"),
                          QStringLiteral("frmPrintRoom 2"),
                          QStringLiteral("frmPrintRoom 3"),
                          QStringLiteral("frmPrintRoom 4"),
                          QStringLiteral("frmPrintRoom 5"),
                          QStringLiteral("frmPrintRoom 6"),
                          QStringLiteral("frmPrintRoom 7"),
                          QStringLiteral("frmPrintRoom 8"),
                          QStringLiteral("frmPrintRoom 9"),
                      }));
    ASSERT_FALSE(views.navigations.isEmpty());
    EXPECT_EQ(views.navigations.first().address, app() + QStringLiteral("store/page1.html")) << "the shop's pages";
    for (const Message& message : presenter_.messages)
        EXPECT_FALSE(message.title.contains(QStringLiteral("ShowGame"))) << message.text.toStdString();
}

TEST_F(LauncherTest, AnUnknownPrintKindIsSaidAndNothingOpens)
{
    writeEveryGame();
    offer({{17, true, true, 1, "calport"}});
    games launcher;
    launcher.start(app());
    launcher.showGame();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Invalid calendard type selected - calport"));
    EXPECT_EQ(presenter_.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(LauncherTest, FailuresInsideShowGameAreReportedAndTheLauncherGoesOn)
{
    writeEveryGame();
    offer({{7, true, false, 1, ""}, {16, true, true, 2, "$42"}, {18, true, true, 3, "Tshirt"}});
    title::FixturesDatabase(app()).addList({1, QStringLiteral("Fixtures"), 1, {}, {}, {}, false, {}});
    QFile::remove(app() + QStringLiteral("data3/ax_console_7_games.kiv"));
    games launcher;
    launcher.start(app());
    launcher.showGame(); // the quiz without its skin
    QString key;
    launcher.moveNextGame(key);
    launcher.showGame(); // a fixture list that is not there
    launcher.moveNextGame(key);
    launcher.showGame();
    QStringList titles;
    for (const Message& message : presenter_.messages)
        titles.append(message.title);
    EXPECT_EQ(titles.filter(QStringLiteral(", ShowGame")).size(), 2) << titles.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(opened, QStringList({QStringLiteral("frmPrintRoom 7")}));
}

TEST_F(LauncherTest, TheGalleryGetsItsPicturesSortedByPath)
{
    writeEveryGame();
    games launcher;
    configure(launcher);
    QList<QColor> shown;
    presenter_.onModal = [&](QDialog& window) {
        auto& gallery = dynamic_cast<frmKIVPictures&>(window);
        do {
            QImage image(window.size(), QImage::Format_RGB32);
            window.render(&image);
            shown.append(image.pixelColor(286, 221));
        } while (gallery.showNextPic());
    };
    offer({{5, true, false, 1, ""}});
    launcher.start(app());
    launcher.showPictureGallery();
    EXPECT_EQ(shown, QList<QColor>({QColor(Qt::red), QColor(Qt::blue)}));

    launcher.setPicGalleryPath(QStringLiteral("nowhere\\"));
    shown.clear();
    launcher.showPictureGallery();
    EXPECT_TRUE(shown.isEmpty()) << "no folder, no gallery";
}

TEST_F(LauncherTest, TheLeagueFixturesOpenWithoutAStart)
{
    writeEveryGame();
    title::FixturesDatabase(app()).addList({4, QStringLiteral("Cup"), 2, {}, {}, {}, false, {}});
    games launcher;
    launcher.showLeaguePrintRoom(app(), QStringLiteral("4"));
    EXPECT_EQ(opened, QStringList({QStringLiteral("frmPrintRoom 9")}));
    EXPECT_THROW(launcher.showLeaguePrintRoom(app(), QStringLiteral("5")), KivError);
}

TEST_F(LauncherTest, ThePropertiesHaveTheirDefaultsAndArePersisted)
{
    games launcher;
    EXPECT_FALSE(launcher.isVisible());
    const std::pair<const char*, const char*> defaults[] = {
        {"shopdir", "shop\\"},           {"ShopExt", ".htm"},
        {"PicGalleryPath", "gallery\\"}, {"PicGalleryExt", ".kiv"},
        {"guesswho_directory", "ts\\p"}, {"guesswho_table", "person"},
        {"guesswho_fileext", ".kiv"},
    };
    MemoryPropertyBag stored;
    for (const auto& [name, value] : defaults) {
        EXPECT_EQ(launcher.property(name).toString(), QLatin1String(value)) << name;
        stored.writeProperty(QLatin1String(name), QStringLiteral("x") + QLatin1String(name));
    }
    QSignalSpy changed(&launcher, &games::propertyChanged);
    launcher.readProperties(stored);
    EXPECT_EQ(changed.size(), 7);
    EXPECT_EQ(launcher.guesswho_table(), QStringLiteral("xguesswho_table"));
    launcher.setShopExt(QStringLiteral(".html"));
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("ShopExt"));
    MemoryPropertyBag saved;
    launcher.writeProperties(saved);
    EXPECT_EQ(saved.readProperty(QStringLiteral("ShopExt"), {}).toString(), QStringLiteral(".html"));
    EXPECT_EQ(saved.readProperty(QStringLiteral("shopdir"), {}).toString(), QStringLiteral("xshopdir"));
}

} // namespace
} // namespace kiv::test
