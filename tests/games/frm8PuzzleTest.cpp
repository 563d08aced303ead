#include "games/frm8Puzzle.h"
#include "games/frm8Puzzle_p.h"

#include "common/PictureButton.h"
#include "common/frmMsgBox.h"
#include "common/kivRegistry.h"
#include "games/GameTest.h"
#include "support/Timers.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

namespace kiv::test {
namespace {

// A picture of n x n cells of 40 x 30 pixels, each its own colour.
QRgb cellColour(int cell)
{
    return QColor::fromHsv(cell * 36, 220, 220).rgb();
}

QByteArray puzzlePicture(int n)
{
    QImage image(40 * n, 30 * n, QImage::Format_RGB32);
    for (int cell = 0; cell < n * n; ++cell) {
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x)
                image.setPixel((cell % n) * 40 + x, (cell / n) * 30 + y, cellColour(cell));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class PuzzleTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        writeGamesSkin();
        title->writeFile(QStringLiteral("data3\\puzzle.kiv"), puzzlePicture(3));
        const std::pair<const char*, const char*> texts[] = {
            {"ax_frm8Puzzle_hiscore", "Fastest"},
            {"ax_frm8Puzzle_start", "Click to start"},
            {"ax_frm8Puzzle_time", "Time"},
            {"ax_frm8Puzzle_seconds", "seconds"},
            {"ax_frm8Puzzle_newhiscore", "A new record!"},
        };
        addTexts(texts);
    }

    void play(std::function<void(frm8Puzzle&)> play, qint16 size = 3)
    {
        KIVDatabase db;
        db.start(app());
        frm8Puzzle puzzle;
        whenShown([&](QDialog&) { play(puzzle); });
        puzzle.start(db, app(), QStringLiteral("data3\\puzzle.kiv"), size);
    }

    // A shuffle whose only slide moves the hole from 9 to `to`; every other
    // attempt draws a position that is not the hole.
    void shuffleOnce(int to)
    {
        random.rounded(9, 9);
        random.rounded(to, 9);
    }
    static void clickPosition(frm8Puzzle& puzzle, int position)
    {
        click(child(puzzle, QStringLiteral("Image_piece%1").arg(position).toLatin1().constData()));
    }
    static QRgb shown(frm8Puzzle& puzzle, int position)
    {
        QWidget* piece = child(puzzle, QStringLiteral("Image_piece%1").arg(position).toLatin1().constData());
        QImage image(piece->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        piece->render(&image, {}, {}, QWidget::DrawChildren);
        return image.pixel(image.width() / 2, image.height() / 2);
    }
    static QVector<int> solvedBoard() { return {1, 2, 3, 4, 5, 6, 7, 8, 9}; }
    QString record(int n) const { return GetMachineSetting(QStringLiteral("8Puzzle%1").arg(n), kGamesKey); }
};

TEST_F(PuzzleTest, ShowsTheWholePictureInItsPieces)
{
    play([&](frm8Puzzle& puzzle) {
        EXPECT_FALSE(frm8PuzzlePrivate::of(puzzle).isPlaying());
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 0);
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).board(), solvedBoard());
        for (int p = 1; p <= 9; ++p) {
            QWidget* piece = child(puzzle, QStringLiteral("Image_piece%1").arg(p).toLatin1().constData());
            EXPECT_EQ(piece->geometry(), QRect(44 + (p - 1) % 3 * 40, 39 + (p - 1) / 3 * 30, 40, 30)) << p;
            EXPECT_EQ(shown(puzzle, p), cellColour(p - 1)) << p;
        }
        EXPECT_EQ(puzzle.caption(QStringLiteral("Label_hiscore")), QStringLiteral("Fastest\r-"));
        EXPECT_EQ(child<QLabel>(puzzle, "Label_hiscore")->text(), QStringLiteral("Fastest\n-"));
        EXPECT_EQ(child<QLabel>(puzzle, "Label_hiscore")->geometry(), QRect(410, 78, 121, 49));
        EXPECT_EQ(child<QLabel>(puzzle, "Label_time")->geometry(), QRect(410, 248, 121, 89));
        EXPECT_EQ(puzzle.caption(QStringLiteral("Label_time")), QStringLiteral("Click to start"));
        QTimer& clock = namedTimer(puzzle, "Timer_clock");
        EXPECT_EQ(clock.interval(), 1000);
        EXPECT_FALSE(clock.isActive());
        EXPECT_EQ(puzzle.button(QStringLiteral("close"))->pos(), QPoint(486, 421));
    });
}

TEST_F(PuzzleTest, FontsKeepTheirDesignedSize)
{
    play([](frm8Puzzle& puzzle) {
        for (const char* label : {"Label_hiscore", "Label_time"}) {
            EXPECT_DOUBLE_EQ(child<QLabel>(puzzle, label)->font().pointSizeF(), 9.75) << label;
            EXPECT_TRUE(child<QLabel>(puzzle, label)->font().bold()) << label;
        }
    });
}

TEST_F(PuzzleTest, AClickStartsAGameShuffledByLegalSlides)
{
    random.rounded(9, 9); // the hole at 9 ...
    random.rounded(6, 9); // ... slides up to 6
    random.rounded(5, 9); // not the hole
    random.rounded(6, 9);
    random.rounded(6, 9); // the hole at 6 ...
    random.rounded(7, 9); // ... is not next to 7 (another row)
    random.rounded(6, 9); // ... and slides left to 5
    random.rounded(5, 9);
    play([&](frm8Puzzle& puzzle) {
        clickPosition(puzzle, 2);
        EXPECT_TRUE(frm8PuzzlePrivate::of(puzzle).isPlaying());
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 5);
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).board(), (QVector<int>{1, 2, 3, 4, 9, 5, 7, 8, 6}));
        EXPECT_EQ(shown(puzzle, 9), cellColour(5)) << "piece 6 slid down";
        EXPECT_EQ(shown(puzzle, 5), QColor(Qt::white).rgb()) << "the hole shows no picture";
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).elapsedSeconds(), 0);
        EXPECT_EQ(puzzle.caption(QStringLiteral("Label_time")), QStringLiteral("Time\r0 seconds"));
        EXPECT_TRUE(namedTimer(puzzle, "Timer_clock").isActive());
    });
    EXPECT_EQ(random.reseeds, 2187) << "one reseed for each of the 3^7 attempts";
    EXPECT_EQ(random.draws, 2 * 2187);
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("play sc7_s03")});
}

TEST_F(PuzzleTest, OnlyAPieceNextToTheHoleMoves)
{
    shuffleOnce(8);
    play([&](frm8Puzzle& puzzle) {
        clickPosition(puzzle, 1);
        ASSERT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 8);
        sounds.log.clear();
        clickPosition(puzzle, 8); // the hole
        clickPosition(puzzle, 1); // far from it
        clickPosition(puzzle, 3);
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 8);
        EXPECT_TRUE(sounds.log.isEmpty());
        clickPosition(puzzle, 5); // above the hole
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 5);
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).board(), (QVector<int>{1, 2, 3, 4, 9, 6, 7, 5, 8}));
        EXPECT_EQ(sounds.log, QStringList{QStringLiteral("play sc7_s04")});
    });
}

TEST_F(PuzzleTest, ArrowsSlideThePieceOnThatSideIntoTheHole)
{
    shuffleOnce(8);
    play([&](frm8Puzzle& puzzle) {
        QTest::keyClick(&puzzle, Qt::Key_Space);
        ASSERT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 8) << "Space starts the game";
        // Each arrow from the hole the step before leaves it at this place;
        // at the board's edge nothing slides.
        const std::pair<Qt::Key, int> steps[] = {
            {Qt::Key_Up, 8},   {Qt::Key_Right, 7}, {Qt::Key_Right, 7},
            {Qt::Key_Down, 4}, {Qt::Key_Left, 5},  {Qt::Key_Up, 8},
        };
        for (const auto& [key, hole] : steps) {
            QTest::keyClick(&puzzle, key);
            EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), hole) << key;
        }
    });
}

TEST_F(PuzzleTest, APieceAtTheRowEndIsNotNextToTheNextRowsStart)
{
    shuffleOnce(6);
    play([&](frm8Puzzle& puzzle) {
        clickPosition(puzzle, 1);
        ASSERT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 6);
        clickPosition(puzzle, 7); // below-left of 6, first in its row
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 6);
        clickPosition(puzzle, 5);
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 5);
        clickPosition(puzzle, 4);
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 4);
        clickPosition(puzzle, 3); // end of the first row
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 4);
    });
}

TEST_F(PuzzleTest, SolvingSetsTheFirstRecordAndShowsThePictureAgain)
{
    shuffleOnce(8);
    play([&](frm8Puzzle& puzzle) {
        clickPosition(puzzle, 4);
        for (int i = 0; i < 5; ++i)
            fireTimer(puzzle, "Timer_clock");
        EXPECT_EQ(puzzle.caption(QStringLiteral("Label_time")), QStringLiteral("Time\r5 seconds"));
        sounds.log.clear();
        clickPosition(puzzle, 9);
        EXPECT_FALSE(frm8PuzzlePrivate::of(puzzle).isPlaying());
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 0);
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).board(), solvedBoard());
        EXPECT_EQ(shown(puzzle, 9), cellColour(8)) << "the whole picture again";
        EXPECT_EQ(puzzle.caption(QStringLiteral("Label_hiscore")), QStringLiteral("Fastest\r5"));
        EXPECT_EQ(puzzle.caption(QStringLiteral("Label_time")), QStringLiteral("Time\r5 seconds"));
    });
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("A new record!")});
    EXPECT_EQ(sounds.log, (QStringList{QStringLiteral("play sc7_s04"), QStringLiteral("play sc7_s02")}));
    EXPECT_EQ(record(3), QStringLiteral("5"));
}

TEST_F(PuzzleTest, TheStoredTimeIsNoRecordButOneSecondLessIs)
{
    SaveMachineSetting(QStringLiteral("8Puzzle3"), kGamesKey, QStringLiteral("5"));
    SaveMachineSetting(QStringLiteral("8Puzzle4"), kGamesKey, QStringLiteral("99"));
    for (int seconds : {5, 4}) {
        shuffleOnce(8);
        play([&](frm8Puzzle& puzzle) {
            EXPECT_EQ(puzzle.caption(QStringLiteral("Label_hiscore")), QStringLiteral("Fastest\r") + record(3));
            clickPosition(puzzle, 1);
            for (int i = 0; i < seconds; ++i)
                fireTimer(puzzle, "Timer_clock");
            clickPosition(puzzle, 9);
        });
    }
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("You finished the puzzle but you didn't get a new fastest "
                                                          "time."),
                                           QStringLiteral("A new record!")}));
    EXPECT_EQ(record(3), QStringLiteral("4"));
    EXPECT_EQ(record(4), QStringLiteral("99")) << "each grid size keeps its own record";
}

TEST_F(PuzzleTest, TheTimeJudgedIsTheTimeOfTheLastMove)
{
    writeDialogSkin(*title);
    shuffleOnce(8);
    KIVDatabase db;
    db.start(app());
    frm8Puzzle puzzle;
    whenShown([&](QDialog& window) {
        if (auto* box = dynamic_cast<frmMsgBox*>(&window)) {
            // The clock goes on while the message is open.
            fireTimer(puzzle, "Timer_clock");
            fireTimer(puzzle, "Timer_clock");
            click(box->button(QStringLiteral("ok")));
            return;
        }
        clickPosition(puzzle, 1);
        fireTimer(puzzle, "Timer_clock");
        fireTimer(puzzle, "Timer_clock");
        clickPosition(puzzle, 9);
        EXPECT_EQ(puzzle.caption(QStringLiteral("Label_time")), QStringLiteral("Time\r4 seconds"));
    });
    puzzle.start(db, app(), QStringLiteral("data3\\puzzle.kiv"), 3);
    EXPECT_EQ(record(3), QStringLiteral("2"));
    EXPECT_TRUE(sounds.log.contains(QStringLiteral("sound g1_s08")));
}

TEST_F(PuzzleTest, AfterASolvedGameTheNextClickShufflesAgain)
{
    shuffleOnce(8);
    play([&](frm8Puzzle& puzzle) {
        clickPosition(puzzle, 1);
        clickPosition(puzzle, 9);
        ASSERT_FALSE(frm8PuzzlePrivate::of(puzzle).isPlaying());
        random.values.clear();
        shuffleOnce(6);
        clickPosition(puzzle, 9);
        EXPECT_TRUE(frm8PuzzlePrivate::of(puzzle).isPlaying());
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).hole(), 6);
        EXPECT_EQ(frm8PuzzlePrivate::of(puzzle).elapsedSeconds(), 0);
    });
    EXPECT_EQ(random.reseeds, 2 * 2187);
}

TEST_F(PuzzleTest, TheRealShuffleAlwaysMovesPieces)
{
    // Every attempt reseeds from the clock. A clock too coarse for the
    // attempts would give them all one seed, the same two positions, and
    // so one slide at most: two pieces out of place.
    ScopedRandomSource clock(GameRandom::clockSource());
    int misplaced = 0;
    for (int game = 0; game < 5; ++game) {
        play([&](frm8Puzzle& puzzle) {
            clickPosition(puzzle, 1);
            EXPECT_NE(frm8PuzzlePrivate::of(puzzle).board(), solvedBoard()) << game;
            for (int p = 1; p <= 9; ++p)
                misplaced += frm8PuzzlePrivate::of(puzzle).board()[p - 1] != p;
        });
    }
    EXPECT_GT(misplaced, 5 * 2);
}

TEST_F(PuzzleTest, APictureThatCannotBeLoadedOrCutIsReported)
{
    const struct {
        const char* picture;
        qint16 size;
        int error;
    } cases[] = {{"data3\\missing.kiv", 3, 53},
                 {"data3\\puzzle.kiv", 1, 5},
                 {"data3\\puzzle.kiv", 11, 5},
                 {"data3\\tiny.kiv", 3, 481}};
    title->writeFile(QStringLiteral("data3\\tiny.kiv"), pngPicture({2, 2}, Qt::red));
    for (const auto& c : cases) {
        presenter_.messages.clear();
        KIVDatabase db;
        db.start(app());
        frm8Puzzle puzzle;
        puzzle.start(db, app(), QLatin1String(c.picture), c.size);
        EXPECT_TRUE(puzzle.isUnloaded()) << c.picture << c.size;
        ASSERT_EQ(presenter_.messages.size(), 1);
        EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error %1, 8Puzzle").arg(c.error));
    }
    EXPECT_EQ(presenter_.modalCount, 0);
}

TEST_F(PuzzleTest, CloseAbandonsTheGame)
{
    shuffleOnce(8);
    play([&](frm8Puzzle& puzzle) {
        clickPosition(puzzle, 1);
        click(puzzle.button(QStringLiteral("close")));
        EXPECT_TRUE(puzzle.isUnloaded());
        EXPECT_FALSE(namedTimer(puzzle, "Timer_clock").isActive());
    });
    EXPECT_EQ(sounds.log.last(), QStringLiteral("sound g1_s11"));
    EXPECT_TRUE(record(3).isEmpty());
}

} // namespace
} // namespace kiv::test
