// The Flash player on Ruffle in Qt WebEngine, offscreen, on numbered
// animations made for each test: loading, playing to the last frame,
// stepping frame by frame with the step read back at once, the state
// settling on what the page shows, files it cannot play, and no network.
#include "platform/ruffle/RuffleFlashPlayer.h"

#include "platform/ruffle/RuffleFlashPlayers.h"
#include "support/ActionScript3Movie.h"
#include "support/FlashFrames.h"
#include "support/TestFiles.h"
#include "swf/Avm1Code.h"
#include "swf/SwfWriter.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

using ruffle::RuffleFlashPlayers;
using swf::NumberedMovie;

class RuffleFlashPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString problem = RuffleFlashPlayers::startProblem();
        if (!problem.isEmpty())
            GTEST_SKIP() << "Flash players cannot run here: " << problem.toStdString();
        window_.resize(320, 240);
        player_ = players_.create(window_);
        player_->setGeometry(QRect(0, 0, 320, 240));
        player_->setVisible(true);
        window_.show();
        readyStates_ = std::make_unique<QSignalSpy>(player_.get(), &FlashPlayer::readyStateChanged);
    }

    QString write(const NumberedMovie& movie, const QString& name = QStringLiteral("movie.kiv"))
    {
        return write(movie.movie(), name);
    }
    QString write(const QByteArray& bytes, const QString& name)
    {
        const QString path = folder_.filePath(name);
        writeTestFile(path, bytes);
        return path;
    }

    // Load `movie` and wait until it has loaded, stopped on its first frame.
    void loadStopped(const NumberedMovie& movie)
    {
        player_->setMovie(write(movie));
        ASSERT_TRUE(waitUntil([&] { return player_->status().readyState == 4; }));
        ASSERT_TRUE(waitUntil([&] { return shown() == 0; }));
    }

    int shown() { return flashFrameShown(window_, player_->status().geometry, movie_); }
    QList<qint32> readyStates() const
    {
        QList<qint32> states;
        for (const QList<QVariant>& arguments : *readyStates_)
            states.append(arguments.at(0).toInt());
        return states;
    }

    // The players first, so that they go after their players.
    RuffleFlashPlayers players_;
    QWidget window_;
    std::unique_ptr<FlashPlayer> player_;
    std::unique_ptr<QSignalSpy> readyStates_;
    QTemporaryDir folder_;
    NumberedMovie movie_;
};

TEST_F(RuffleFlashPlayerTest, PlaysAMovieToItsLastFrameAndStopsThere)
{
    movie_.frames = 12;
    movie_.framesPerSecond = 30;
    player_->setMovie(write(movie_));
    player_->play();
    EXPECT_EQ(player_->status().readyState, 0) << "loading";
    EXPECT_EQ(player_->status().framesPerSecond, 30.0) << "from the movie's header, at once";
    EXPECT_TRUE(player_->isPlaying()) << "told to play, before the page has heard of it";
    EXPECT_EQ(player_->status().totalFrames, 0);

    ASSERT_TRUE(waitUntil([&] { return player_->status().readyState == 4; }));
    EXPECT_EQ(readyStates(), (QList<qint32>{3, 4}));
    EXPECT_EQ(player_->status().totalFrames, 12);
    ASSERT_TRUE(waitUntil([&] { return !player_->isPlaying(); })) << "the movie's stop on its last frame";
    EXPECT_EQ(player_->status().currentFrame, 11);
    EXPECT_EQ(player_->status().frameNumber, 11);
    EXPECT_TRUE(waitUntil([&] { return shown() == 11; }));

    // Played again from its last frame, it starts over.
    player_->play();
    EXPECT_TRUE(player_->status().playing);
    ASSERT_TRUE(waitUntil([&] { return player_->status().currentFrame < 11; }));
    EXPECT_TRUE(waitUntil([&] { return !player_->isPlaying() && player_->status().currentFrame == 11; }));
}

TEST_F(RuffleFlashPlayerTest, StepsFrameByFrameAndReadsEachStepAtOnce)
{
    movie_.frames = 20;
    loadStopped(movie_);
    EXPECT_FALSE(player_->isPlaying()) << "a movie not told to play stays on its first frame";

    struct Step {
        std::function<void()> operation;
        qint32 frame;
    };
    const Step steps[] = {
        {[&] { player_->forward(); }, 1},
        {[&] {
             player_->forward();
             player_->forward();
         },
         3},
        {[&] { player_->back(); }, 2},
        {[&] { player_->setFrameNumber(20); }, 19}, // past the end: the last frame
        {[&] { player_->forward(); }, 19},
        {[&] { player_->setFrameNumber(-4); }, 0},
        {[&] { player_->back(); }, 0},
        {[&] { player_->setFrameNumber(7); }, 7},
    };
    for (const Step& step : steps) {
        step.operation();
        EXPECT_EQ(player_->status().currentFrame, step.frame) << "read back at once";
        EXPECT_EQ(player_->status().frameNumber, step.frame);
        EXPECT_TRUE(waitUntil([&] { return shown() == step.frame; })) << step.frame << ", shown " << shown();
        EXPECT_EQ(player_->status().currentFrame, step.frame) << "the page's answer agrees";
        EXPECT_FALSE(player_->isPlaying());
    }
}

TEST_F(RuffleFlashPlayerTest, TheStateSettlesOnWhatThePageShows)
{
    movie_.frames = 200;
    movie_.framesPerSecond = 50;
    movie_.stopsAtEnd = false;
    player_->setMovie(write(movie_));
    player_->play();
    ASSERT_TRUE(waitUntil([&] { return player_->status().currentFrame >= 5; })) << "reports of frames played";

    // A step while it plays: the page goes on reporting frames played until
    // it has the step; those reports must not undo it.
    const qint32 from = player_->status().currentFrame;
    player_->forward();
    EXPECT_EQ(player_->status().currentFrame, from + 1);
    bool playingSeen = false;
    const bool settled = waitUntil([&] {
        playingSeen = playingSeen || player_->isPlaying();
        const int frame = shown();
        return frame >= 0 && frame == player_->status().currentFrame;
    });
    ASSERT_TRUE(settled);
    EXPECT_FALSE(playingSeen) << "a report from before the step was taken";
    // The page stepped from the frame it was on, which may be past the one
    // last reported: the state is now the page's.
    EXPECT_GE(player_->status().currentFrame, from + 1);

    // Played on and stopped: it rests on the frame the page stopped at.
    player_->play();
    ASSERT_TRUE(waitUntil([&] { return player_->status().currentFrame > from + 10; }));
    player_->stop();
    EXPECT_FALSE(player_->isPlaying());
    // The page may show the stopped state's frame for a moment on its way
    // to the one it stops at (when the stop reaches it between two frames):
    // it has come to rest once it shows the state's frame for five frames'
    // time.
    const auto restsFor = [&](int ms) {
        const qint32 frame = player_->status().currentFrame;
        return !waitUntil([&] { return player_->status().currentFrame != frame || shown() != frame; }, ms);
    };
    ASSERT_TRUE(waitUntil([&] { return shown() == player_->status().currentFrame && restsFor(100); }));
    const qint32 rested = player_->status().currentFrame;
    EXPECT_FALSE(waitUntil([&] { return player_->status().currentFrame != rested; }, 300)) << "it stays stopped";
    EXPECT_EQ(shown(), rested);
}

TEST_F(RuffleFlashPlayerTest, AnActionScript3MoviePlaysHaltsAndStartsAgainButDoesNotStep)
{
    movie_.frames = 40;
    movie_.framesPerSecond = 20;
    movie_.stopsAtEnd = false;
    player_->setMovie(write(actionScript3Movie(movie_.movie()), QStringLiteral("as3.kiv")));
    EXPECT_FALSE(player_->status().steps);
    player_->play();
    ASSERT_TRUE(waitUntil([&] { return player_->status().readyState == 4; }));
    EXPECT_EQ(readyStates(), (QList<qint32>{3, 4}));
    EXPECT_EQ(player_->status().totalFrames, 40);
    EXPECT_TRUE(player_->isPlaying());
    ASSERT_TRUE(waitUntil([&] { return shown() >= 5; })) << "its frames go by";

    player_->stop();
    EXPECT_FALSE(player_->isPlaying());
    ASSERT_TRUE(waitUntil([&] { return !player_->status().playing; }));
    const int halted = shown();
    EXPECT_FALSE(waitUntil([&] { return shown() > halted + 2; }, 500)) << "halted at " << halted;

    // No stepping: the operations leave the movie and the state alone.
    player_->forward();
    player_->back();
    player_->setFrameNumber(7);
    EXPECT_EQ(player_->status().currentFrame, 0);
    EXPECT_FALSE(player_->isPlaying());

    // Back to the first frame, halted as it was; then playing again, and
    // back to the first frame playing.
    player_->setFrameNumber(0);
    EXPECT_TRUE(waitUntil([&] { return shown() == 0; })) << "shows " << shown();
    EXPECT_FALSE(player_->isPlaying());
    player_->play();
    EXPECT_TRUE(waitUntil([&] { return shown() >= 8; })) << "shows " << shown();
    EXPECT_TRUE(player_->isPlaying());
    player_->setFrameNumber(0);
    EXPECT_TRUE(waitUntil([&] { return shown() >= 0 && shown() <= 3; })) << "shows " << shown();
    EXPECT_TRUE(player_->isPlaying());
}

TEST_F(RuffleFlashPlayerTest, AMovieRuffleCannotLoadIsAFault)
{
    // The file goes between the player's reading of its header and the
    // page's loading of it.
    const QString path = write(movie_);
    player_->setMovie(path);
    QFile::remove(path);
    player_->play();
    ASSERT_TRUE(waitUntil([&] { return !readyStates().isEmpty(); }));
    EXPECT_EQ(readyStates(), QList<qint32>{0});
    EXPECT_EQ(player_->status().readyState, 0);
    EXPECT_FALSE(player_->isPlaying());
    player_->forward();
    EXPECT_EQ(player_->status().currentFrame, 0);
}

TEST_F(RuffleFlashPlayerTest, AFileItCannotPlayLoadsNothing)
{
    QByteArray lzma = movie_.movie();
    lzma[0] = 'Z';
    const std::pair<const char*, QString> files[] = {
        {"missing", folder_.filePath(QStringLiteral("missing.kiv"))},
        {"text", write("Not a movie at all", QStringLiteral("text.kiv"))},
        {"cut short", write(movie_.movie().left(9), QStringLiteral("short.kiv"))},
        {"LZMA", write(lzma, QStringLiteral("lzma.kiv"))},
    };
    for (const auto& [what, path] : files) {
        QSignalSpy told(player_.get(), &FlashPlayer::cannotPlay);
        player_->setMovie(path);
        player_->play();
        player_->forward();
        // Told, with why.
        ASSERT_EQ(told.count(), 1) << what;
        EXPECT_EQ(told.front().front().toString(), player_->status().problem) << what;
        EXPECT_TRUE(player_->status().problem.contains(QFileInfo(path).fileName())) << what;
        EXPECT_EQ(player_->status().problem.contains(QStringLiteral("ActionScript 3")),
                  QLatin1String(what) == QLatin1String("ActionScript 3"))
            << what;
        EXPECT_EQ(player_->status().readyState, 0) << what;
        EXPECT_EQ(player_->status().totalFrames, 0) << what;
        EXPECT_EQ(player_->status().currentFrame, 0) << what;
        EXPECT_FALSE(player_->isPlaying()) << what;
    }
    EXPECT_EQ(window_.findChild<QWebEngineView*>(), nullptr) << "no page for movies that cannot play";
    EXPECT_TRUE(readyStates().isEmpty());

    // After a movie that plays, one that cannot unloads it.
    loadStopped(movie_);
    player_->setMovie(files[1].second);
    EXPECT_EQ(player_->status().readyState, 0);
    EXPECT_EQ(player_->status().totalFrames, 0);
    EXPECT_EQ(readyStates(), (QList<qint32>{3, 4})) << "unloading is not notified";
    EXPECT_TRUE(waitUntil([&] { return shown() == -1; }));
}

TEST_F(RuffleFlashPlayerTest, APageThatEndsTakesItsMovieAndTheNextMovieLoadsAgain)
{
    loadStopped(movie_);
    QWebEngineView* view = window_.findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    view->page()->load(QUrl(QStringLiteral("chrome://kill"))); // ends the page's renderer
    ASSERT_TRUE(waitUntil([&] { return player_->status().totalFrames == 0; }));
    EXPECT_EQ(player_->status().readyState, 0);
    EXPECT_FALSE(player_->isPlaying());
    player_->play();
    EXPECT_FALSE(player_->isPlaying()) << "no movie to play";
    EXPECT_EQ(readyStates(), (QList<qint32>{3, 4})) << "the movie went without a notification";

    loadStopped(movie_);
    player_->forward();
    EXPECT_TRUE(waitUntil([&] { return shown() == 1; }));
}

TEST_F(RuffleFlashPlayerTest, AMovieReachesNoNetworkAddress)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    // this.createEmptyMovieClip("probe", 5); probe.loadMovie(address + "other.swf");
    // loadVariablesNum(address + "variables.txt", 0); getURL(address, "_blank");
    using swf::Avm1Code;
    Avm1Code script;
    script
        .evaluate(Avm1Code::callMethod(Avm1Code::variable(QStringLiteral("this")),
                                       QStringLiteral("createEmptyMovieClip"),
                                       {Avm1Code::value(QStringLiteral("probe")), Avm1Code::value(5)}))
        .evaluate(Avm1Code::callMethod(Avm1Code::variable(QStringLiteral("probe")), QStringLiteral("loadMovie"),
                                       {Avm1Code::value(address + QStringLiteral("other.swf"))}))
        .evaluate(Avm1Code::call(QStringLiteral("loadVariablesNum"),
                                 {Avm1Code::value(address + QStringLiteral("variables.txt")), Avm1Code::value(0)}))
        .evaluate(Avm1Code::call(QStringLiteral("getURL"),
                                 {Avm1Code::value(address), Avm1Code::value(QStringLiteral("_blank"))}));
    swf::SwfWriter writer(6, {160, 120}, 25);
    writer.setBackground(Qt::darkGreen);
    writer.doAction(script.bytes());
    for (int frame = 0; frame < 10; ++frame)
        writer.showFrame();
    player_->setMovie(write(writer.movie(), QStringLiteral("network.kiv")));
    player_->play();
    ASSERT_TRUE(waitUntil([&] { return player_->status().currentFrame == 9; })) << "it has played through";
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_FALSE(server.waitForNewConnection(200));
}

} // namespace
} // namespace kiv::test
