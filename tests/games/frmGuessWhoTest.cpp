#include "games/frmGuessWho.h"
#include "common/kivScrollbox_p.h"
#include "games/frmGuessWho_p.h"

#include "common/PictureButton.h"
#include "common/ScopedWindow.h"
#include "common/kivRegistry.h"
#include "common/kivScrollbox.h"
#include "games/GameTest.h"
#include "support/Timers.h"

#include <QLabel>
#include <QTimer>

namespace kiv::test {
namespace {

struct Person {
    int id;
    const char* name;
    int pictures;
};

class GuessWhoTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        writeGamesSkin();
        title->execute(
            QStringLiteral("CREATE TABLE person (id INTEGER, title TEXT COLLATE NOCASE, imagecount INTEGER)"));
        // In name order: Ann (3), Bob (1), Cat (2); Zed has no pictures.
        const Person people[] = {{3, "Cat", 2}, {1, "Ann", 3}, {7, "Zed", 0}, {12, "Bob", 1}};
        for (const Person& p : people) {
            title->execute(QStringLiteral("INSERT INTO person VALUES (?, ?, ?)"),
                           {p.id, QLatin1String(p.name), p.pictures});
            for (int k = 1; k <= p.pictures; ++k)
                title->writeFile(QStringLiteral("ts\\p%1").arg(p.id, 4, 10, QLatin1Char('0')) +
                                     QStringLiteral("1%1.kiv").arg(k, 2, 10, QLatin1Char('0')),
                                 pngPicture({120, 90}, QColor::fromHsv(p.id * 20, 200, 200 - k * 30)));
        }
        const std::pair<const char*, const char*> texts[] = {
            {"ax_frmGuessWho_score", "Score"},
            {"ax_frmGuessWho_round", "Picture"},
            {"ax_frmGuessWho_points", "points"},
            {"ax_frmGuessWho_hiscore", "Best"},
            {"ax_frmGuessWho_start", "Who is it?"},
            {"ax_frmGuessWho_wrong", "Wrong! Again?"},
            {"ax_frmGuessWho_wronghiscore", "Wrong, but a record! Again?"},
            {"ax_frmGuessWho_finished", "All done! Again?"},
            {"ax_frmGuessWho_finishedhiscore", "All done, a record! Again?"},
            {"ax_frmGuessWho_outoftime", "Out of time! Again?"},
            {"ax_frmGuessWho_nocd", "Insert the disc"},
        };
        addTexts(texts);
    }

    // Open the window, let `play` drive it, and return when it has closed.
    void play(std::function<void(frmGuessWho&)> play, const QString& table = QStringLiteral("person"))
    {
        KIVDatabase db;
        db.start(app());
        frmGuessWho window;
        whenShown([&](QDialog&) { play(window); });
        window.start(db, app(), QStringLiteral("ts\\p"), QStringLiteral(".kiv"), table);
    }

    // The next picture shows the name at `position` of `count` in the list
    // (picture `picture` of `pictures`).
    void next(int position, int count, int picture = 1, int pictures = 1)
    {
        random.rounded(position, count);
        random.rounded(picture, pictures);
    }
    static void begin(frmGuessWho& window) { fireTimer(window, "Timer_start"); }
    static void step(frmGuessWho& window, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            fireTimer(window, "Timer_remove_square");
    }
    static kivScrollbox* names(frmGuessWho& window) { return child<kivScrollbox>(window, "Scrollbox"); }
    // Double-click the name, as the player picks it.
    static void pick(frmGuessWho& window, const char* name)
    {
        kivScrollbox* list = names(window);
        for (int row = 1; row <= list->count(); ++row) {
            if (list->getItemByKey(list->getKeyByID(row).toString()).toString() == QLatin1String(name)) {
                QTest::mouseDClick(list, Qt::LeftButton, {}, kivScrollboxPrivate::of(*list).rowRect(row).center());
                return;
            }
        }
        ADD_FAILURE() << "no name " << name;
    }
    static QWidget* cover(frmGuessWho& window) { return child(window, "picture_reveal"); }
    QString stored() const { return GetMachineSetting(QStringLiteral("GuessWho"), kGamesKey); }
};

TEST_F(GuessWhoTest, ShowsTheFirstPictureAfterTheWelcome)
{
    next(2, 3); // Bob
    play([&](frmGuessWho& window) {
        EXPECT_EQ(child(window, "pic")->geometry(), QRect(47, 45, 240, 180));
        EXPECT_EQ(cover(window)->geometry(), QRect(47, 45, 240, 180));
        EXPECT_EQ(names(window)->geometry(), QRect(326, 45, 200, 351));
        ASSERT_EQ(names(window)->count(), 3) << "people without pictures are left out";
        EXPECT_EQ(names(window)->getKeyByID(1).toString(), QStringLiteral("1"));
        EXPECT_EQ(window.caption(QStringLiteral("Label_highscore")), QStringLiteral("Best -"));
        EXPECT_EQ(window.caption(QStringLiteral("Label_round")), QStringLiteral("Picture 0, 10 points"));
        EXPECT_EQ(namedTimer(window, "Timer_start").interval(), 1);
        EXPECT_EQ(namedTimer(window, "Timer_remove_square").interval(), 2000);
        EXPECT_TRUE(namedTimer(window, "Timer_start").isActive());
        begin(window);
        EXPECT_FALSE(namedTimer(window, "Timer_start").isActive());
        EXPECT_EQ(frmGuessWhoPrivate::of(window).currentPersonKey(), QStringLiteral("12"));
        EXPECT_EQ(frmGuessWhoPrivate::of(window).turnCount(), 1);
        EXPECT_EQ(frmGuessWhoPrivate::of(window).pointsOnOffer(), 10);
        EXPECT_EQ(window.caption(QStringLiteral("Label_round")), QStringLiteral("Picture 1, 10 points"));
        EXPECT_EQ(window.caption(QStringLiteral("Label_score")), QStringLiteral("Score 0 points"));
        EXPECT_TRUE(namedTimer(window, "Timer_remove_square").isActive());
        EXPECT_TRUE(cover(window)->isVisible());
        EXPECT_EQ(cover(window)->mask().boundingRect(), QRect(0, 0, 240, 180));
        begin(window); // a second tick does nothing
        EXPECT_EQ(frmGuessWhoPrivate::of(window).turnCount(), 1);
    });
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Who is it?")});
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("play sc7_s05")});
}

TEST_F(GuessWhoTest, TheCoverShrinksEveryStepAndThePointsFall)
{
    const struct {
        int points;
        int inset; // -1: the cover is hidden
    } stages[] = {{10, 0}, {6, 10}, {4, 20}, {3, 35}, {2, 50}, {1, 70}, {0, -1}};
    next(1, 3, 2, 3); // Ann, picture 2
    play([&](frmGuessWho& window) {
        begin(window);
        for (int stage = 0; stage < 7; ++stage) {
            if (stage > 0)
                step(window);
            EXPECT_EQ(frmGuessWhoPrivate::of(window).pointsOnOffer(), stages[stage].points) << stage;
            if (stages[stage].inset < 0) {
                EXPECT_FALSE(cover(window)->isVisible()) << stage;
            } else {
                const int d = stages[stage].inset;
                EXPECT_TRUE(cover(window)->isVisible()) << stage;
                EXPECT_EQ(cover(window)->mask(), QRegion(d, d, 240 - 2 * d, 180 - 2 * d, QRegion::Ellipse)) << stage;
            }
        }
        click(window.button(QStringLiteral("close")));
    });
    EXPECT_EQ(sounds.log.count(QStringLiteral("play sc7_s05")), 7);
}

// 10 points in the first two seconds, 6 up to four, and none from twelve
// seconds until the picture runs out of time at fourteen.
TEST_F(GuessWhoTest, ARightPickEarnsThePointsOnOfferAndShowsTheNextPerson)
{
    const struct {
        int steps;
        int points;
    } cases[] = {{0, 10}, {1, 6}, {5, 1}, {6, 0}};
    for (const auto& c : cases) {
        next(3, 3); // Cat
        next(1, 2); // then Ann of the two left
        play([&](frmGuessWho& window) {
            begin(window);
            step(window, c.steps);
            pick(window, "Cat");
            EXPECT_EQ(frmGuessWhoPrivate::of(window).total(), c.points) << c.steps;
            EXPECT_EQ(window.caption(QStringLiteral("Label_score")), QStringLiteral("Score %1 points").arg(c.points));
            EXPECT_EQ(names(window)->count(), 2);
            EXPECT_EQ(names(window)->getItemByKey(QStringLiteral("3")), QVariant());
            EXPECT_EQ(frmGuessWhoPrivate::of(window).currentPersonKey(), QStringLiteral("1"));
            EXPECT_EQ(frmGuessWhoPrivate::of(window).turnCount(), 2);
            EXPECT_EQ(frmGuessWhoPrivate::of(window).revealStage(), 1);
            click(window.button(QStringLiteral("close")));
        });
    }
}

TEST_F(GuessWhoTest, OutOfTimeOneStepAfterTheFullReveal)
{
    next(1, 3);
    answer({MessageAnswer::Ok, MessageAnswer::Cancel}); // the welcome, then "no"
    play([&](frmGuessWho& window) {
        begin(window);
        step(window, 6);
        EXPECT_TRUE(window.isVisible());
        sounds.log.clear();
        step(window);
        EXPECT_TRUE(window.isUnloaded());
        EXPECT_FALSE(namedTimer(window, "Timer_remove_square").isActive());
    });
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Out of time! Again?"));
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("play sc7_s06")});
}

TEST_F(GuessWhoTest, AWrongPickShowsTheAnswerAndEndsTheGame)
{
    next(2, 3); // Bob
    answer({MessageAnswer::Ok, MessageAnswer::Cancel});
    play([&](frmGuessWho& window) {
        begin(window);
        pick(window, "Ann");
        EXPECT_FALSE(cover(window)->isVisible());
        EXPECT_TRUE(window.isUnloaded());
    });
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("Who is it?"), QStringLiteral("Wrong! Again? 0")}));
    EXPECT_EQ(sounds.log, (QStringList{QStringLiteral("play sc7_s05"), QStringLiteral("play sc7_s07")}));
    EXPECT_EQ(stored(), QString());
}

TEST_F(GuessWhoTest, AWrongPickWithARecordStoresItAndPlaysAgain)
{
    SaveMachineSetting(QStringLiteral("GuessWho"), kGamesKey, QStringLiteral("5"));
    next(1, 3); // Ann
    next(1, 2); // Bob
    next(2, 3); // the record's own new game: Bob
    next(3, 3); // and the one asked for: Cat
    play([&](frmGuessWho& window) {
        begin(window);
        pick(window, "Ann");
        pick(window, "Cat"); // wrong: Bob is shown; 10 beats 5
        EXPECT_EQ(window.caption(QStringLiteral("Label_highscore")), QStringLiteral("Best 10 points"));
        EXPECT_EQ(frmGuessWhoPrivate::of(window).total(), 0);
        EXPECT_EQ(frmGuessWhoPrivate::of(window).turnCount(), 1);
        EXPECT_EQ(frmGuessWhoPrivate::of(window).currentPersonKey(), QStringLiteral("3"));
        EXPECT_EQ(names(window)->count(), 3);
        click(window.button(QStringLiteral("close")));
    });
    EXPECT_EQ(messageTexts().at(1), QStringLiteral("Wrong, but a record! Again? 10"));
    EXPECT_EQ(stored(), QStringLiteral("10"));
}

TEST_F(GuessWhoTest, GuessingEveryNameWinsTheGame)
{
    next(1, 3);
    next(1, 2);
    next(1, 1); // the last one left
    answer({MessageAnswer::Ok, MessageAnswer::Cancel});
    play([&](frmGuessWho& window) {
        begin(window);
        pick(window, "Ann");
        step(window);
        pick(window, "Bob");
        step(window, 6);
        pick(window, "Cat"); // one left: a right pick empties the list
        EXPECT_TRUE(window.isUnloaded());
    });
    EXPECT_EQ(messageTexts().last(), QStringLiteral("All done, a record! Again? 16"));
    EXPECT_EQ(stored(), QStringLiteral("16"));
    // The record sets up a new game at once (its first picture's step),
    // before the answer "no" closes the window.
    EXPECT_EQ(sounds.log.mid(sounds.log.size() - 2),
              (QStringList{QStringLiteral("play sc7_s02"), QStringLiteral("play sc7_s05")}));
}

TEST_F(GuessWhoTest, ATotalEqualToTheHighScoreIsNoRecord)
{
    SaveMachineSetting(QStringLiteral("GuessWho"), kGamesKey, QStringLiteral("30"));
    next(1, 3);
    next(1, 2);
    next(1, 1);
    answer({MessageAnswer::Ok, MessageAnswer::Cancel});
    play([&](frmGuessWho& window) {
        begin(window);
        pick(window, "Ann");
        pick(window, "Bob");
        pick(window, "Cat");
    });
    EXPECT_EQ(messageTexts().last(), QStringLiteral("All done! Again? 30"));
    EXPECT_EQ(stored(), QStringLiteral("30"));
}

TEST_F(GuessWhoTest, APersonWithOnePictureAlwaysShowsPictureOne)
{
    random.rounded(2, 3); // Bob, one picture: any draw gives picture 01
    random.values.push_back(0.99);
    play([&](frmGuessWho& window) {
        begin(window);
        EXPECT_EQ(frmGuessWhoPrivate::of(window).currentPersonKey(), QStringLiteral("12"));
        EXPECT_FALSE(window.isUnloaded()) << "p0012101.kiv was found";
        click(window.button(QStringLiteral("close")));
    });
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Who is it?")});
}

TEST_F(GuessWhoTest, AMissingPictureClosesTheWindowAfterItsTick)
{
    QFile::remove(app() + QStringLiteral("ts/p0003102.kiv"));
    next(3, 3, 2, 2); // Cat, picture 2
    QPointer<frmGuessWho> open;
    {
        QWidget owner;
        ScopedWindow<frmGuessWho> window(&owner);
        open = window.operator->();
        whenShown([&](QDialog&) {
            begin(*window.operator->());
            EXPECT_TRUE(open) << "still there when its own tick has returned";
            EXPECT_TRUE(open->isUnloaded());
            EXPECT_FALSE(child(*open, "pic")->isVisible());
        });
        KIVDatabase db;
        db.start(app());
        window->start(db, app(), QStringLiteral("ts\\p"), QStringLiteral(".kiv"), QStringLiteral("person"));
        EXPECT_TRUE(open);
    }
    EXPECT_FALSE(open);
    // Without an optical drive the disc prompt says so, then the game does.
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Insert the disc"));
}

TEST_F(GuessWhoTest, TestingModeNamesThePerson)
{
    SaveUserSetting(QStringLiteral("Testing"), kGlobalKey, QStringLiteral("Yes"));
    next(3, 3);
    play([&](frmGuessWho& window) {
        begin(window);
        click(window.button(QStringLiteral("close")));
    });
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("Who is it?"), QStringLiteral("Cat")}));
}

TEST_F(GuessWhoTest, TheTableNameIsOnlyEverATableName)
{
    title->execute(QStringLiteral("ALTER TABLE person RENAME TO \"our people\""));
    next(1, 3);
    play(
        [&](frmGuessWho& window) {
            EXPECT_EQ(names(window)->count(), 3);
            click(window.button(QStringLiteral("close")));
        },
        QStringLiteral("our people"));
    play(
        [&](frmGuessWho& window) {
            EXPECT_EQ(names(window)->count(), 0);
            click(window.button(QStringLiteral("close")));
        },
        QStringLiteral("\"our people\" WHERE 1=1 --"));
    EXPECT_TRUE(presenter_.messages.last().title.startsWith(QStringLiteral("Unexpected Error")));
}

TEST_F(GuessWhoTest, WithoutPeopleThereIsNothingToPlayAgain)
{
    title->execute(QStringLiteral("DELETE FROM person"));
    play([&](frmGuessWho& window) {
        begin(window);
        EXPECT_TRUE(window.isUnloaded());
    });
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("Who is it?"), QStringLiteral("All done! Again? 0")}));
}

TEST_F(GuessWhoTest, ClosePlaysItsSoundThenCloses)
{
    play([&](frmGuessWho& window) { click(window.button(QStringLiteral("close"))); });
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("sound g1_s11")});
}

} // namespace
} // namespace kiv::test
