// The media player on libmpv, on videos this run makes with ffmpeg: the
// promises the video player control relies on (ready states, positions that
// read back at once, the end, failures, destruction), transport, display
// sizes and full screen. mpv plays without a sound output and, where a test
// needs no real time, as fast as it decodes; every wait for mpv is bounded.
#include "platform/mpv/MpvMediaPlayers.h"
#include "platform/mpv/MpvVideoSurface.h"
#include "support/KivTest.h"
#include "support/LogRecorder.h"
#include "support/TestFiles.h"
#include "support/TestVideos.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <clocale>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv::test {
namespace {

using mpv::MpvVideoSurface;

constexpr int kMpvWaitMs = 10000;
constexpr double kFrameSeconds = 1.0 / 25;

class MpvMediaPlayerTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        host_.resize(400, 300);
        host_.show();
        video_ = shortVideo();
        ASSERT_FALSE(video_.isEmpty());
    }

    std::unique_ptr<MediaPlayer> makePlayer(bool realTime = false)
    {
        mpv::MpvOptions options{{"ao", "null"}};
        if (!realTime)
            options += {{"untimed", "yes"}, {"ao-null-untimed", "yes"}};
        mpv::MpvMediaPlayers players(options);
        auto player = players.create(host_);
        player->setGeometry(host_.rect());
        player->setVisible(true);
        return player;
    }

    // A player showing the short video, loaded and halted on its first frame.
    std::unique_ptr<MediaPlayer> loadedPlayer(bool realTime = false)
    {
        auto player = makePlayer(realTime);
        player->open(video_);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return player->status().readyState == MediaPlayer::Complete && shownFrame() == 0; }, kMpvWaitMs));
        return player;
    }

    MpvVideoSurface& surface() { return *host_.findChild<MpvVideoSurface*>(); }
    int shownFrame() { return sample::readFrameCode(surface().frame()); }
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kMpvWaitMs); }

    QWidget host_;
    QString video_;
};

TEST_F(MpvMediaPlayerTest, OpeningReportsLoadingAtOnceThenLoadsTheFile)
{
    auto player = makePlayer();
    QSignalSpy ready(player.get(), &MediaPlayer::readyStateChanged);
    double durationWhenLoaded = -1;
    QObject::connect(player.get(), &MediaPlayer::readyStateChanged, [&](qint32 state) {
        if (state == MediaPlayer::Interactive)
            durationWhenLoaded = player->status().duration;
    });
    player->open(video_);
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready[0][0].toInt(), MediaPlayer::Loading);
    EXPECT_EQ(player->status().readyState, MediaPlayer::Loading);
    EXPECT_EQ(player->status().position, -1);

    ASSERT_TRUE(waitFor([&] { return player->status().readyState == MediaPlayer::Complete; }));
    QList<int> states;
    for (const QList<QVariant>& change : ready)
        states.append(change[0].toInt());
    EXPECT_EQ(states, (QList<int>{MediaPlayer::Loading, MediaPlayer::Interactive, MediaPlayer::Complete}));
    const MediaPlayer::Status status = player->status();
    EXPECT_DOUBLE_EQ(status.duration, 2.0);
    EXPECT_DOUBLE_EQ(durationWhenLoaded, 2.0) << "known as the load is reported";
    EXPECT_EQ(status.position, 0);
    // Without automatic start an opened file waits on its first frame.
    EXPECT_EQ(status.playState, MediaPlayer::Stopped);
    // At the video's own size, once mpv has named it.
    EXPECT_TRUE(waitFor([&] { return shownFrame() == 0 && surface().frame().size() == QSize(160, 120); }));
}

TEST_F(MpvMediaPlayerTest, PlayersStartUnderAnyNumericLocale)
{
    // mpv refuses every numeric locale but "C"; Qt sets the user's.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.UTF-8"), nullptr);
    auto player = makePlayer();
    player->open(video_);
    EXPECT_TRUE(waitFor([&] { return player->status().readyState == MediaPlayer::Complete; }));
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(MpvMediaPlayerTest, APositionSetReadsBackAsSetUntilMpvHasLandedOnIt)
{
    auto player = loadedPlayer();
    for (const double target : {1.0, 0.52, 1.96}) {
        player->setPosition(target);
        EXPECT_EQ(player->status().position, target) << "before mpv has answered";
        const int frame = int(std::lround(target / kFrameSeconds));
        ASSERT_TRUE(waitFor([&] { return shownFrame() == frame; })) << target;
        EXPECT_NEAR(player->status().position, target, 1e-9) << "landed";
    }
}

TEST_F(MpvMediaPlayerTest, SeeksLandOnTheFrameAskedForInEveryFormat)
{
    const std::pair<const char*, const char*> formats[] = {{"mjpeg", "avi"}, {"mpeg4", "avi"}, {"mpeg1video", "mpeg"}};
    for (const auto& [codec, container] : formats) {
        sample::VideoOptions options;
        options.size = {160, 120};
        options.codec = QString::fromLatin1(codec);
        options.container = QString::fromLatin1(container);
        auto player = makePlayer();
        player->open(testVideo(options));
        ASSERT_TRUE(waitFor([&] { return player->status().readyState == MediaPlayer::Complete; })) << codec;
        for (const int frame : {13, 30, 49, 2, 48, 25}) {
            player->setPosition(frame * kFrameSeconds);
            EXPECT_TRUE(waitFor([&] { return shownFrame() == frame; }))
                << codec << " " << frame << " shows " << shownFrame();
        }
        player->setPosition(2.0);
        EXPECT_TRUE(waitFor([&] { return shownFrame() == 49; })) << codec << " end shows " << shownFrame();
    }
}

TEST_F(MpvMediaPlayerTest, APositionSetWhileLoadingIsAppliedOnceLoaded)
{
    auto player = makePlayer();
    player->open(video_);
    player->setPosition(1.2f);
    EXPECT_NEAR(player->status().position, 1.2, 1e-6);
    ASSERT_TRUE(waitFor([&] { return player->status().readyState == MediaPlayer::Complete && shownFrame() == 30; }));
    EXPECT_NEAR(player->status().position, 1.2, 1e-6);
}

TEST_F(MpvMediaPlayerTest, AVideoRestingOnItsEndReportsItsDuration)
{
    // Moved to its end: mpv shows the last frame without reaching the end.
    auto player = loadedPlayer();
    player->setPosition(2.0);
    EXPECT_EQ(player->status().position, 2.0);
    ASSERT_TRUE(waitFor([&] { return shownFrame() == 49; }));
    EXPECT_EQ(player->status().position, player->status().duration);
    EXPECT_EQ(player->status().playState, MediaPlayer::Stopped);

    // Played to its end.
    QSignalSpy play(player.get(), &MediaPlayer::playStateChanged);
    player->setPosition(1.5);
    player->play();
    ASSERT_TRUE(waitFor([&] { return play.count() >= 2; }));
    EXPECT_EQ(play[0], (QList<QVariant>{MediaPlayer::Stopped, MediaPlayer::Playing}));
    EXPECT_EQ(play[1], (QList<QVariant>{MediaPlayer::Playing, MediaPlayer::Stopped}));
    EXPECT_EQ(player->status().position, 2.0);
    EXPECT_EQ(shownFrame(), 49);
}

TEST_F(MpvMediaPlayerTest, AStreamWithoutAnIndexRestsOnItsTrueEnd)
{
    // An MPEG-1 elementary stream: mpv estimates its duration from what it
    // has read, far short of the end at first.
    sample::VideoOptions options;
    options.size = {160, 120};
    options.seconds = 4;
    options.codec = QStringLiteral("mpeg1video");
    options.container = QStringLiteral("mpeg1video");
    const QString stream = testVideo(options);
    for (const bool played : {false, true}) {
        auto player = makePlayer();
        player->open(stream);
        ASSERT_TRUE(waitFor([&] { return player->status().readyState == MediaPlayer::Complete; }));
        if (played)
            player->play();
        else
            player->setPosition(player->status().duration);
        ASSERT_TRUE(waitFor([&] { return shownFrame() == 99; })) << played << " shows " << shownFrame();
        // The end is learnt as the player comes to rest there: on a loaded
        // machine the position may be reported a moment before the duration.
        ASSERT_TRUE(waitFor([&] {
            const MediaPlayer::Status status = player->status();
            return status.playState == MediaPlayer::Stopped && status.position == 4.0 && status.duration == 4.0;
        })) << played
            << " at " << player->status().position << " of " << player->status().duration;
    }
}

TEST_F(MpvMediaPlayerTest, PlayingFromTheEndStartsAgainFromTheBeginning)
{
    auto player = loadedPlayer(true);
    player->setPosition(2.0);
    ASSERT_TRUE(waitFor([&] { return shownFrame() == 49; }));
    player->play();
    EXPECT_EQ(player->status().position, 0) << "the move back reads at once";
    EXPECT_EQ(player->status().playState, MediaPlayer::Playing);
    EXPECT_TRUE(waitFor([&] { return shownFrame() >= 0 && shownFrame() < 25; }));
}

TEST_F(MpvMediaPlayerTest, PauseAndStopKeepTheFileAndItsPosition)
{
    auto player = makePlayer(true);
    player->setAutoStart(true);
    player->open(video_);
    ASSERT_TRUE(waitFor([&] { return player->status().playState == MediaPlayer::Playing; }));
    player->pause();
    EXPECT_EQ(player->status().playState, MediaPlayer::Paused);
    // mpv's answer to the pause comes later and must not undo it.
    QTest::qWait(100);
    EXPECT_EQ(player->status().playState, MediaPlayer::Paused);
    const double pausedAt = player->status().position;
    player->stop();
    EXPECT_EQ(player->status().playState, MediaPlayer::Stopped);
    EXPECT_EQ(player->status().readyState, MediaPlayer::Complete);
    EXPECT_NEAR(player->status().position, pausedAt, kFrameSeconds);
    player->play();
    EXPECT_EQ(player->status().playState, MediaPlayer::Playing);
    player->unload();
    EXPECT_EQ(player->status().readyState, MediaPlayer::Uninitialized);
    EXPECT_EQ(player->status().playState, MediaPlayer::Stopped);
    EXPECT_EQ(player->status().position, -1);
    EXPECT_TRUE(surface().frame().isNull());
    // Nor does a frame rendered before the unload show after it.
    QTest::qWait(100);
    EXPECT_TRUE(surface().frame().isNull());
}

TEST_F(MpvMediaPlayerTest, AnOpenedFileStartsByItselfWithAutomaticStart)
{
    auto player = makePlayer();
    player->setAutoStart(true);
    QSignalSpy play(player.get(), &MediaPlayer::playStateChanged);
    player->open(video_);
    ASSERT_TRUE(waitFor([&] { return play.count() >= 2; }));
    EXPECT_EQ(play[0], (QList<QVariant>{MediaPlayer::Stopped, MediaPlayer::Playing}));
    EXPECT_EQ(play[1], (QList<QVariant>{MediaPlayer::Playing, MediaPlayer::Stopped}));
}

TEST_F(MpvMediaPlayerTest, MissingAndUndecodableFilesEndUninitialized)
{
    QByteArray noise(8000, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    const std::pair<const char*, QByteArray> files[] = {
        {"noise.kiv", noise}, {"text.kiv", "not a video\n"}, {"empty.kiv", QByteArray()}};
    QStringList paths{tempPath(QStringLiteral("missing.kiv"))};
    for (const auto& [name, contents] : files) {
        paths.append(tempPath(QString::fromLatin1(name)));
        ASSERT_TRUE(writeTestFile(paths.last(), contents));
    }
    auto player = makePlayer();
    for (const QString& path : paths) {
        LogRecorder log;
        QSignalSpy ready(player.get(), &MediaPlayer::readyStateChanged);
        player->open(path);
        ASSERT_TRUE(waitFor([&] { return player->status().readyState == MediaPlayer::Uninitialized; }))
            << path.toStdString();
        EXPECT_EQ(ready.count(), 2) << path.toStdString();
        EXPECT_EQ(player->status().position, -1);
        // With libmpv's reason.
        EXPECT_TRUE(log.has(QStringLiteral("kiv.video.mpv: a video did not load: "))) << path.toStdString();
    }
    // The player is still good for a file that plays.
    player->open(video_);
    EXPECT_TRUE(waitFor([&] { return player->status().readyState == MediaPlayer::Complete; }));
}

TEST_F(MpvMediaPlayerTest, DestroyingAPlayerDoesNotWaitForItsLoader)
{
    // A pipe nobody writes to: opening it blocks until a writer comes.
    const QByteArray pipe = QFile::encodeName(tempPath(QStringLiteral("pipe.kiv")));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    auto player = makePlayer();
    player->open(QString::fromLocal8Bit(pipe));
    QTest::qWait(50);
    EXPECT_EQ(player->status().readyState, MediaPlayer::Loading);
    QElapsedTimer destroying;
    destroying.start();
    player.reset();
    EXPECT_LT(destroying.elapsed(), 1000);
    // Let the reader go.
    const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
}

TEST_F(MpvMediaPlayerTest, VolumesMapToMpvsCubicScale)
{
    const std::pair<qint32, double> volumes[] = {
        {0, 100},  {-2000, 100 * std::cbrt(0.1)}, {-600, 100 * std::cbrt(std::pow(10, -0.3))}, {-10000, 0}, {-20000, 0},
        {500, 100}};
    for (auto [hundredths, expected] : volumes)
        EXPECT_NEAR(mpv::mpvVolume(hundredths), expected, 1e-9) << hundredths;
    auto player = makePlayer();
    player->setVolume(-20000);
    EXPECT_EQ(player->status().volume, -10000);
}

TEST_F(MpvMediaPlayerTest, DisplaySizesPlaceTheFrame)
{
    const QSize frame(160, 120);
    const QRect area(0, 0, 400, 200);
    const std::pair<qint32, QRect> sizes[] = {
        {MediaPlayer::NormalSize, {120, 40, 160, 120}},
        {MediaPlayer::DoubleSize, {40, -20, 320, 240}},
        {MediaPlayer::FitToSize, {67, 0, 266, 200}},
        {MediaPlayer::FullScreen, {67, 0, 266, 200}},
    };
    for (const auto& [size, rect] : sizes)
        EXPECT_EQ(MpvVideoSurface::frameRect(frame, area, size), rect) << size;

    auto player = loadedPlayer();
    player->setPosition(0.4);
    ASSERT_TRUE(waitFor([&] { return shownFrame() == 10; }));
    for (const qint32 size : {MediaPlayer::NormalSize, MediaPlayer::FitToSize}) {
        player->setDisplaySize(size);
        const QImage shown = host_.grab().toImage();
        const QRect rect = MpvVideoSurface::frameRect(frame, host_.rect(), size);
        EXPECT_EQ(sample::readFrameCode(shown.copy(rect)), 10) << size;
        if (rect.left() > 0) {
            EXPECT_EQ(shown.pixelColor(rect.left() - 1, rect.center().y()), QColor(Qt::black)) << size;
        }
    }
}

TEST_F(MpvMediaPlayerTest, FullScreenTakesInputOverAModalWindowAndEndsOnAClickOrEscape)
{
    auto player = loadedPlayer();
    player->setDisplaySize(MediaPlayer::FitToSize);
    QDialog modal(&host_);
    modal.setModal(true);
    modal.show();
    const auto fullScreenWindow = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->isModal() && !qobject_cast<QDialog*>(window))
                return window;
        }
        return static_cast<QWidget*>(nullptr);
    };
    const std::function<void(QWindow*)> endings[] = {
        [](QWindow* window) { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10)); },
        [](QWindow* window) { QTest::keyClick(window, Qt::Key_Escape); },
    };
    for (const auto& end : endings) {
        player->setDisplaySize(MediaPlayer::FullScreen);
        QWidget* window = fullScreenWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->geometry(), host_.screen()->geometry());
        EXPECT_TRUE(window->isFullScreen()) << "full screen as the desktop makes it, over its panels";
        end(window->windowHandle());
        QCoreApplication::processEvents();
        EXPECT_EQ(player->status().displaySize, MediaPlayer::FitToSize);
        EXPECT_FALSE(surface().isFullScreen());
    }
    // A hidden player shows no full screen.
    player->setVisible(false);
    player->setDisplaySize(MediaPlayer::FullScreen);
    EXPECT_FALSE(surface().isFullScreen());
    player->setVisible(true);
    EXPECT_TRUE(surface().isFullScreen());
    player->setDisplaySize(MediaPlayer::NormalSize);
    EXPECT_FALSE(surface().isFullScreen());
}

} // namespace
} // namespace kiv::test
