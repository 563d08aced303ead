// The video player control's logic on scripted players: starting, the wait
// for the loader, transport and winding, display sizes, the players'
// notifications turned into events, the Flash mode and its poll, volumes,
// persisted properties and failures; then on the real players.
#include "video/KIVVideoPlayer.h"

#include "common/PropertyBag.h"
#include "common/kivRegistry.h"
#include "platform/mpv/MpvMediaPlayers.h"
#include "platform/ruffle/RuffleFlashPlayers.h"
#include "support/ActionScript3Movie.h"
#include "support/EventLog.h"
#include "support/FakePlayers.h"
#include "support/FlashFrames.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"
#include "support/TestVideos.h"
#include "support/Timers.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace kiv::test {
namespace {

using fake::FakeFlashPlayer;
using fake::FakeMediaPlayer;

const QString kTitleKey = QStringLiteral("Software\\Orvane Darive\\Video Test");
const KivError kPlayerFailure(-13, QStringLiteral("loading failed"));

class KIVVideoPlayerTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title_ = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title_->addData(QStringLiteral("registrypath"), kTitleKey);
        title_->writeFile(QStringLiteral("res\\loading.kiv"), pngPicture({8, 8}, Qt::green));
        title_->writeFile(QStringLiteral("media\\v1.kiv"), "video");
        title_->writeFile(QStringLiteral("media\\f1.kiv"), "movie");
        app_ = title_->appPath();
        makePlayer();
    }
    void makePlayer()
    {
        player_ = std::make_unique<KIVVideoPlayer>();
        log_.record<KIVVideoPlayer>(*player_, {{&KIVVideoPlayer::Stopped, "Stopped"},
                                               {&KIVVideoPlayer::Playing, "Playing"},
                                               {&KIVVideoPlayer::fForward, "fForward"},
                                               {&KIVVideoPlayer::rWind, "rWind"},
                                               {&KIVVideoPlayer::Paused, "Paused"},
                                               {&KIVVideoPlayer::finish, "finish"},
                                               {&KIVVideoPlayer::loaded, "loaded"}});
        takeCalls();
        takeFlashCalls();
    }
    void TearDown() override
    {
        player_.reset();
        KivTest::TearDown();
    }

    FakeMediaPlayer& mp() { return fakes_.mp(); }
    FakeFlashPlayer& flash() { return fakes_.flash(); }
    MediaPlayer::Status mpStatus() { return mp().status(); }
    QWidget& loadingPicture() { return *player_->findChild<QWidget*>(QStringLiteral("Picture_loading")); }
    QString local(const QString& relative) const { return app_ + QString(relative).replace(QLatin1Char('\\'), '/'); }
    QString video() const { return app_ + QStringLiteral("media\\v1.kiv"); }
    QStringList takeEvents() { return log_.take(); }
    // Nothing before the player is made.
    QStringList takeCalls() { return fakes_.media.states.empty() ? QStringList() : fakes_.takeMediaCalls(); }
    QStringList takeFlashCalls() { return fakes_.flashes.states.empty() ? QStringList() : fakes_.takeFlashCalls(); }
    QString flashMovie() const { return app_ + QStringLiteral("media\\f1.kiv"); }

    // A video started and loaded, playing at `position` of `duration`.
    void playVideo(double position = 0, double duration = 10)
    {
        player_->start(app_, video());
        mp().finishLoading(duration);
        mp().playTo(position);
        takeEvents();
        takeCalls();
    }

    FakePlayers fakes_;
    std::unique_ptr<TestTitle> title_;
    QString app_;
    std::unique_ptr<KIVVideoPlayer> player_;
    EventLog log_;
};

TEST_F(KIVVideoPlayerTest, ANewControlHasItsDefaultsAndChildren)
{
    EXPECT_EQ(player_->size(), QSize(320, 240));
    EXPECT_EQ(player_->fn(), QString());
    EXPECT_EQ(player_->wind_seconds(), 1.0);
    EXPECT_EQ(player_->sLoadingPicture(), QStringLiteral("res\\loading.kiv"));
    EXPECT_FALSE(loadingPicture().isHidden());
    QTimer& poll = namedTimer(*player_, "Timer_flash");
    EXPECT_EQ(poll.interval(), KIVVideoPlayer::kFlashPollMs);
    EXPECT_FALSE(poll.isActive());
    EXPECT_EQ(namedTimer(*player_, "Timer_loader").interval(), 15000);

    player_->show();
    player_->resize(200, 150);
    const QRect inner(0, 0, 200, 150);
    EXPECT_EQ(loadingPicture().geometry(), inner);
    // The players, made later, cover the control as well, and follow it.
    player_->start(app_, video());
    mp().finishLoading(10);
    player_->start(app_, flashMovie(), true);
    EXPECT_EQ(mpStatus().geometry, inner);
    EXPECT_EQ(flash().status().geometry, inner);
    player_->resize(100, 50);
    EXPECT_EQ(mpStatus().geometry, QRect(0, 0, 100, 50));
    EXPECT_EQ(flash().status().geometry, QRect(0, 0, 100, 50));
}

TEST_F(KIVVideoPlayerTest, EachPlayerIsMadeWhenItsFirstFileStarts)
{
    // Nothing that plays nothing makes a player.
    player_->setVideoSizeDouble();
    player_->start(app_, QString());
    player_->vid_play();
    player_->vid_stop();
    player_->vid_pause();
    player_->vid_ff();
    player_->vid_rw();
    player_->setPosition(3);
    player_->clear();
    EXPECT_FALSE(player_->is_playing());
    EXPECT_EQ(player_->getPosition(), -1.0f);
    EXPECT_TRUE(fakes_.media.players.isEmpty());
    EXPECT_TRUE(fakes_.flashes.players.isEmpty());

    // The first video makes the media player, at the display size asked
    // for, under the loading picture.
    player_->start(app_, video());
    ASSERT_EQ(fakes_.media.players.size(), 1);
    mp().finishLoading(10);
    EXPECT_TRUE(fakes_.flashes.players.isEmpty());
    EXPECT_EQ(mpStatus().displaySize, MediaPlayer::DoubleSize);
    EXPECT_EQ(player_->children().indexOf(&loadingPicture()), player_->children().size() - 1);
    // The first Flash animation makes the Flash player; later starts use
    // the players made.
    player_->start(app_, flashMovie(), true);
    player_->start(app_, video());
    mp().finishLoading(10);
    player_->start(app_, flashMovie(), true);
    EXPECT_EQ(fakes_.media.players.size(), 1);
    EXPECT_EQ(fakes_.flashes.players.size(), 1);
    // A video hides the idle Flash player, which would lie over its picture.
    takeFlashCalls();
    player_->start(app_, video());
    EXPECT_EQ(takeFlashCalls(), (QStringList{QStringLiteral("setMovie "), QStringLiteral("setVisible 0")}));
}

TEST_F(KIVVideoPlayerTest, PersistedPropertiesAreReadAndWrittenWithFinishBetween)
{
    MemoryPropertyBag screen;
    screen.writeProperty(QStringLiteral("wind_seconds"), 2.5);
    screen.writeProperty(QStringLiteral("sLoadingPicture"), QStringLiteral("res\\wait.kiv"));
    player_->readProperties(screen);
    EXPECT_EQ(player_->wind_seconds(), 2.5);
    EXPECT_EQ(player_->sLoadingPicture(), QStringLiteral("res\\wait.kiv"));

    // finish comes after wind_seconds is written and before sLoadingPicture.
    MemoryPropertyBag saved;
    QStringList written;
    QObject::connect(player_.get(), &KIVVideoPlayer::finish, [&] {
        written << QStringLiteral("finish") << QString::number(saved.contains(QStringLiteral("wind_seconds")))
                << QString::number(saved.contains(QStringLiteral("sLoadingPicture")));
    });
    player_->writeProperties(saved);
    EXPECT_EQ(written, (QStringList{QStringLiteral("finish"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(saved.readProperty(QStringLiteral("wind_seconds"), 0).toDouble(), 2.5);
    EXPECT_EQ(saved.readProperty(QStringLiteral("sLoadingPicture"), {}).toString(), QStringLiteral("res\\wait.kiv"));

    QStringList changed;
    QObject::connect(player_.get(), &KIVVideoPlayer::propertyChanged, [&](const QString& name) { changed << name; });
    player_->setWind_seconds(3);
    player_->setSLoadingPicture(QStringLiteral("x.kiv"));
    EXPECT_EQ(changed, (QStringList{QStringLiteral("wind_seconds"), QStringLiteral("sLoadingPicture")}));
}

TEST_F(KIVVideoPlayerTest, StartingAVideoOpensItAndShowsItOnceLoaded)
{
    player_->start(app_, video());
    EXPECT_EQ(player_->fn(), video());
    EXPECT_EQ(takeCalls(), (QStringList{QStringLiteral("setGeometry"), QStringLiteral("setVisible 1"),
                                        QStringLiteral("setShowsControls 0"), QStringLiteral("setAutoStart 1"),
                                        QStringLiteral("open ") + local(QStringLiteral("media\\v1.kiv")),
                                        QStringLiteral("setVisible 0"), QStringLiteral("setVolume 0")}));
    EXPECT_TRUE(fakes_.flashes.players.isEmpty());
    EXPECT_FALSE(mpStatus().visible) << "hidden while loading";
    EXPECT_FALSE(loadingPicture().isHidden());

    mp().finishLoading(12);
    EXPECT_TRUE(mpStatus().visible);
    EXPECT_TRUE(loadingPicture().isHidden());
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("loaded"), QStringLiteral("Playing")}));

    // A change of ready state that does not pass through loading.
    mp().setReadyState(MediaPlayer::Interactive);
    EXPECT_TRUE(takeEvents().isEmpty());
    // A second start loads again and is announced again.
    player_->start(app_, video());
    mp().finishLoading(12);
    EXPECT_EQ(takeEvents(),
              (QStringList{QStringLiteral("Stopped"), QStringLiteral("loaded"), QStringLiteral("Playing")}));
}

TEST_F(KIVVideoPlayerTest, TheFirstStartBindsTheTitleAndLoadsTheLoadingPicture)
{
    player_->start(app_, QString());
    // The picture is stretched over the whole control.
    player_->show();
    const QImage shown = player_->grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(315, 235), QColor(Qt::green));
    // Later starts keep the title and its picture.
    title_->writeFile(QStringLiteral("res\\loading.kiv"), pngPicture({8, 8}, Qt::red));
    player_->start(tempPath(QStringLiteral("elsewhere/")), QString());
    EXPECT_EQ(player_->grab().toImage().pixelColor(5, 5), QColor(Qt::green));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(KIVVideoPlayerTest, StartingWithNoFileShowsTheLoadingPictureAndNoPlayer)
{
    playVideo(3);
    player_->start(app_, QString());
    EXPECT_EQ(takeCalls(),
              (QStringList{QStringLiteral("unload"), QStringLiteral("setVisible 0"), QStringLiteral("setVisible 0"),
                           QStringLiteral("stop"), QStringLiteral("setVolume 0")}));
    EXPECT_FALSE(mpStatus().visible);
    EXPECT_FALSE(loadingPicture().isHidden());
    EXPECT_EQ(mpStatus().readyState, MediaPlayer::Uninitialized);
}

TEST_F(KIVVideoPlayerTest, OperationsBeforeTheFirstStartOrOnAHiddenPlayerDoNothing)
{
    const auto operations = [this] {
        player_->vid_play();
        player_->vid_stop();
        player_->vid_pause();
        player_->vid_ff();
        player_->vid_rw();
    };
    operations();
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_EQ(player_->getPosition(), -1.0f);
    EXPECT_FALSE(player_->is_playing());

    playVideo(3);
    mp().setVisible(false);
    takeCalls();
    operations();
    EXPECT_EQ(takeCalls(), QStringList{}) << "a hidden player is left alone";
    EXPECT_TRUE(takeEvents().isEmpty());
}

TEST_F(KIVVideoPlayerTest, TheVideoVolumeIsTheStoredSettingRoundedAndClamped)
{
    const std::pair<const char*, qint32> cases[] = {
        {"-600", -600}, {"", 0}, {"250", 0}, {"-20000", -10000}, {"-2500.5", -2500}, {" -1300x", -1300}, {"loud", 0},
    };
    for (const auto& [stored, volume] : cases) {
        SaveUserSetting(QStringLiteral("VolVideo"), kTitleKey, QString::fromLatin1(stored));
        player_->start(app_, video());
        EXPECT_EQ(mpStatus().volume, volume) << stored;
        EXPECT_EQ(fakes_.media.states.back()->calls.last(), QStringLiteral("setVolume %1").arg(volume)) << stored;
        mp().finishLoading(1);
    }
}

TEST_F(KIVVideoPlayerTest, OperationsWaitForTheLoaderWithTheHourglass)
{
    player_->start(app_, video());
    ASSERT_EQ(mpStatus().readyState, MediaPlayer::Loading);
    bool hourglass = false;
    QTimer::singleShot(0, [&] {
        hourglass = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        mp().finishLoading(10);
        mp().pause();
    });
    takeCalls();
    player_->vid_play();
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(takeCalls(), (QStringList{QStringLiteral("setVisible 1"), QStringLiteral("setVisible 1"),
                                        QStringLiteral("pause"), QStringLiteral("play")}))
        << "shown as it loaded, played after the wait";
}

TEST_F(KIVVideoPlayerTest, ALoaderThatNeverAnswersIsGivenUpAfterFifteenSeconds)
{
    player_->start(app_, video());
    QTimer::singleShot(0, [&] { fireTimer(*player_, "Timer_loader"); });
    takeCalls();
    player_->vid_play();
    EXPECT_EQ(takeCalls(), (QStringList{QStringLiteral("unload"), QStringLiteral("setVisible 0")}))
        << "counted as a file that failed";
    EXPECT_EQ(mpStatus().readyState, MediaPlayer::Uninitialized);
    EXPECT_FALSE(loadingPicture().isHidden());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(namedTimer(*player_, "Timer_loader").isActive());
}

TEST_F(KIVVideoPlayerTest, TheControlMayBeDestroyedWhileItWaits)
{
    player_->start(app_, video());
    KIVVideoPlayer* waiting = player_.get();
    QTimer::singleShot(0, [&] { player_.reset(); });
    waiting->vid_ff();
    EXPECT_EQ(player_, nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(KIVVideoPlayerTest, DestroyingTheControlStopsWithoutWaitingOrRaisingEvents)
{
    playVideo(3, 10);
    bool eventsHandled = false;
    QTimer::singleShot(0, [&] { eventsHandled = true; });
    player_.reset();
    EXPECT_FALSE(eventsHandled);
    EXPECT_EQ(fakes_.media.states.back()->calls,
              (QStringList{QStringLiteral("stop"), QStringLiteral("setPosition 10")}));
    EXPECT_TRUE(log_.isEmpty());
    EXPECT_TRUE(fakes_.media.states.back()->destroyed);

    // The Flash player is stopped too; nor does the control wait while the
    // loader is busy.
    player_ = std::make_unique<KIVVideoPlayer>();
    player_->start(app_, flashMovie(), true);
    player_.reset();
    EXPECT_EQ(fakes_.flashes.states.back()->calls.last(), QStringLiteral("stop"));
    player_ = std::make_unique<KIVVideoPlayer>();
    player_->start(app_, video());
    player_.reset();
    EXPECT_FALSE(eventsHandled);
}

TEST_F(KIVVideoPlayerTest, WindingForwardMovesByTheStepOrStopsOnTheEnd)
{
    playVideo(3, 10);
    player_->vid_ff();
    EXPECT_EQ(mpStatus().position, 4.0);
    EXPECT_TRUE(takeEvents().isEmpty());

    // 0.5 seconds left with a step of 1: stopped, and resting on the end.
    mp().playTo(9.5);
    player_->vid_ff();
    EXPECT_EQ(mpStatus().position, 10.0);
    EXPECT_EQ(mpStatus().playState, MediaPlayer::Stopped);
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("Stopped"), QStringLiteral("Stopped")}));

    // On the end there is nothing more to wind.
    takeCalls();
    player_->vid_ff();
    EXPECT_TRUE(takeCalls().isEmpty());
}

TEST_F(KIVVideoPlayerTest, WindingBackMovesByTheStepNeverBeforeTheBeginning)
{
    struct Case {
        double duration, position, wind, expected;
        bool paused;
    };
    const Case cases[] = {
        {10, 5, 1, 4, false},     {10, 0.8, 1, 0, false}, // the beginning
        {10, 10, 1, 9, true},                             // from the end: back by one step, Paused raised
        {10, 10, 2.5, 7.5, true}, {0.6, 0.6, 1, 0, true}, // a video shorter than the step
    };
    for (const Case& c : cases) {
        player_->setWind_seconds(c.wind);
        playVideo(c.position, c.duration);
        player_->vid_rw();
        EXPECT_DOUBLE_EQ(mpStatus().position, c.expected) << c.duration << " " << c.position;
        EXPECT_EQ(takeEvents(), c.paused ? QStringList{QStringLiteral("Paused")} : QStringList{})
            << c.duration << " " << c.position;
        EXPECT_FALSE(takeCalls().contains(QStringLiteral("play"))) << "winding back starts no play";
    }
}

TEST_F(KIVVideoPlayerTest, AWindFailureIsShownInAPlainBox)
{
    playVideo(3, 10);
    mp().failure = kPlayerFailure;
    player_->vid_ff();
    player_->vid_rw();
    ASSERT_EQ(presenter_.messages.size(), 2);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("loading failed"));
    EXPECT_EQ(presenter_.messages[0].title, QString());
    // Elsewhere failures are ignored.
    player_->vid_play();
    player_->vid_stop();
    player_->vid_pause();
    player_->setVideoSizeFullScreen();
    EXPECT_EQ(presenter_.messages.size(), 2);
}

TEST_F(KIVVideoPlayerTest, PauseTogglesAndTurnsAutomaticStartOff)
{
    playVideo(3);
    player_->vid_pause();
    EXPECT_EQ(mpStatus().playState, MediaPlayer::Paused);
    EXPECT_FALSE(mpStatus().autoStart);
    EXPECT_FALSE(player_->is_playing());
    player_->vid_pause();
    EXPECT_EQ(mpStatus().playState, MediaPlayer::Playing);
    EXPECT_TRUE(player_->is_playing());
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("Paused"), QStringLiteral("Playing")}));
}

TEST_F(KIVVideoPlayerTest, ScreenReadersHearItsStateAndPosition)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(player_.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Animation);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Video"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("stopped"));
    playVideo(3);
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("playing"));
    player_->vid_pause();
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("paused"));
    QAccessibleValueInterface* value = face->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->maximumValue().toFloat(), player_->duration());
    EXPECT_EQ(value->currentValue().toFloat(), player_->getPosition());
}

TEST_F(KIVVideoPlayerTest, StopRestsTheVideoOnItsEnd)
{
    playVideo(3, 10);
    player_->vid_stop();
    EXPECT_EQ(takeCalls(), (QStringList{QStringLiteral("stop"), QStringLiteral("setPosition 10")}));
    EXPECT_EQ(player_->getPosition(), 10.0f);
    EXPECT_TRUE(takeEvents().contains(QStringLiteral("Stopped")));
    player_->vid_play();
    EXPECT_EQ(takeCalls(), QStringList{QStringLiteral("play")});

    player_->clear();
    EXPECT_EQ(mpStatus().readyState, MediaPlayer::Uninitialized);
}

TEST_F(KIVVideoPlayerTest, PositionsReadAndSetTheMediaPlayers)
{
    playVideo(3, 10);
    player_->setPosition(7.25f);
    EXPECT_EQ(mpStatus().position, 7.25);
    EXPECT_EQ(player_->getPosition(), 7.25f);
}

TEST_F(KIVVideoPlayerTest, DisplaySizesAndFullScreenUntilTheVideoStops)
{
    playVideo(3);
    const std::pair<void (KIVVideoPlayer::*)(), qint32> sizes[] = {{&KIVVideoPlayer::setVideoSizeNormal, 0},
                                                                   {&KIVVideoPlayer::setVideoSizeDouble, 2},
                                                                   {&KIVVideoPlayer::setVideoFitToSize, 4}};
    for (const auto& [operation, size] : sizes) {
        (player_.get()->*operation)();
        EXPECT_EQ(mpStatus().displaySize, size);
    }
    // Full screen while paused: played, and back to fit when it stops,
    // however often full screen was asked for.
    player_->vid_pause();
    player_->setVideoSizeFullScreen();
    player_->setVideoSizeFullScreen();
    EXPECT_EQ(mpStatus().playState, MediaPlayer::Playing);
    EXPECT_EQ(mpStatus().displaySize, MediaPlayer::FullScreen);
    mp().reachEnd();
    EXPECT_EQ(mpStatus().displaySize, MediaPlayer::FitToSize);
}

TEST_F(KIVVideoPlayerTest, PlayerNotificationsBecomeEvents)
{
    playVideo(3);
    const std::pair<qint32, const char*> states[] = {
        {MediaPlayer::Paused, "Paused"},          {MediaPlayer::ScanningForward, "fForward"},
        {MediaPlayer::ScanningBackward, "rWind"}, {MediaPlayer::Stopped, "Stopped"},
        {MediaPlayer::Playing, "Playing"},
    };
    for (const auto& [state, event] : states) {
        mp().setPlayState(state);
        EXPECT_EQ(takeEvents(), QStringList{QString::fromLatin1(event)});
    }
    // Ready states show and hide the player; the loading picture takes its
    // place while it is hidden.
    const std::pair<qint32, bool> ready[] = {{0, false}, {4, true}, {1, false}, {3, true}};
    for (const auto& [state, visible] : ready) {
        mp().setReadyState(state);
        EXPECT_EQ(mpStatus().visible, visible) << state;
        EXPECT_EQ(loadingPicture().isHidden(), visible) << state;
    }
}

TEST_F(KIVVideoPlayerTest, AFlashMovieStartsInTheFlashPlayer)
{
    playVideo(3);
    takeFlashCalls();
    player_->start(app_, app_ + QStringLiteral("media\\f1.kiv"), true);
    EXPECT_FALSE(mpStatus().visible);
    EXPECT_EQ(mpStatus().readyState, MediaPlayer::Uninitialized);
    EXPECT_FALSE(loadingPicture().isHidden());
    EXPECT_EQ(takeFlashCalls(), (QStringList{QStringLiteral("setGeometry"),
                                             QStringLiteral("setMovie ") + local(QStringLiteral("media\\f1.kiv")),
                                             QStringLiteral("play")}));
    EXPECT_TRUE(namedTimer(*player_, "Timer_flash").isActive());
    EXPECT_TRUE(player_->is_playing()) << "the Flash player's own state";

    takeEvents();
    flash().setReadyState(3);
    EXPECT_TRUE(flash().status().visible);
    EXPECT_TRUE(loadingPicture().isHidden());
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("Playing")});
    for (const qint32 state : {1, 2, 4, 7, -1})
        flash().setReadyState(state);
    EXPECT_TRUE(presenter_.messages.isEmpty()) << "states 1, 2, 4 and those outside 0 to 4 show nothing";
    flash().setReadyState(0);
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("0"));

    // A video start leaves flash mode.
    takeFlashCalls();
    player_->start(app_, video());
    EXPECT_FALSE(namedTimer(*player_, "Timer_flash").isActive());
    EXPECT_EQ(takeFlashCalls(), (QStringList{QStringLiteral("setMovie "), QStringLiteral("setVisible 0")}));
}

TEST_F(KIVVideoPlayerTest, TheFlashPollComesOnceAFrameOfTheMovie)
{
    // Frames a second, and the poll's interval in milliseconds.
    const std::pair<double, int> rates[] = {{25, 40}, {12, 83}, {30, 33}, {120, 8}, {500, 8}, {0.5, 1000}, {0, 83}};
    // The first start makes the Flash player; each later one reads its rate.
    player_->start(app_, app_ + QStringLiteral("media\\f1.kiv"), true);
    for (const auto& [rate, interval] : rates) {
        fakes_.flashes.states.back()->status.framesPerSecond = rate;
        player_->start(app_, app_ + QStringLiteral("media\\f1.kiv"), true);
        EXPECT_EQ(namedTimer(*player_, "Timer_flash").interval(), interval) << rate;
    }
}

TEST_F(KIVVideoPlayerTest, TheFlashPollRaisesEachChangeOnce)
{
    player_->start(app_, app_ + QStringLiteral("media\\f1.kiv"), true);
    flash().load(20);
    takeEvents();
    const auto tick = [this] { fireTimer(*player_, "Timer_flash"); };
    tick();
    tick();
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("Playing")});
    EXPECT_TRUE(flash().status().visible);
    EXPECT_TRUE(loadingPicture().isHidden());
    flash().playTo(8, false);
    tick();
    tick();
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("Paused")});
    flash().playTo(19, false);
    tick();
    tick();
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("Stopped")});
    flash().play();
    tick();
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("Playing")});
}

TEST_F(KIVVideoPlayerTest, FlashTransportWorksFrameByFrame)
{
    player_->start(app_, app_ + QStringLiteral("media\\f1.kiv"), true);
    flash().load(20);
    flash().playTo(5, true);
    player_->vid_ff();
    EXPECT_EQ(player_->getPosition(), 8.0f);
    EXPECT_TRUE(flash().status().playing) << "played on after winding";
    player_->vid_pause();
    EXPECT_FALSE(player_->is_playing());
    player_->vid_rw();
    EXPECT_EQ(player_->getPosition(), 5.0f);
    EXPECT_FALSE(flash().status().playing) << "stays halted";
    player_->setPosition(12);
    EXPECT_EQ(player_->getPosition(), 5.0f) << "positions are not set in Flash mode";
    player_->vid_stop();
    EXPECT_EQ(player_->getPosition(), 19.0f) << "the last frame";
    player_->vid_play();
    EXPECT_TRUE(flash().status().playing);

    flash().failure = kPlayerFailure;
    EXPECT_THROW(player_->vid_play(), KivError) << "a Flash play failure reaches the caller";
}

TEST_F(KIVVideoPlayerTest, StartFailuresAreReportedAsUnexpected)
{
    playVideo();
    mp().failure = kPlayerFailure;
    player_->start(app_, video());
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error -13, KIVVideoPlayer start"));

    // A title without the loading picture.
    presenter_.messages.clear();
    KIVVideoPlayer other;
    other.start(tempPath(QStringLiteral("empty/")), video());
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 53, KIVVideoPlayer start"));
}

// The control on the real media player, with a video made for the test.
class KIVVideoPlayerOnMpvTest : public KIVVideoPlayerTest {
protected:
    void SetUp() override
    {
        KIVVideoPlayerTest::SetUp();
        player_.reset();
        installService<MediaPlayers>(&mpv_);
        makePlayer();
        player_->show();
    }

    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

    mpv::MpvMediaPlayers mpv_{{{"ao", "null"}, {"untimed", "yes"}, {"ao-null-untimed", "yes"}}};
};

TEST_F(KIVVideoPlayerOnMpvTest, PlaysWindsAndRestsOnTheEnd)
{
    player_->start(app_, shortVideo());
    player_->vid_play(); // waits for the loader
    EXPECT_TRUE(log_.contains(QStringLiteral("loaded")));
    // Played out as fast as it decodes: it rests on its end.
    ASSERT_TRUE(waitFor([&] { return player_->getPosition() == 2.0f && !player_->is_playing(); }));
    takeEvents();
    player_->vid_rw();
    EXPECT_EQ(player_->getPosition(), 1.0f);
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("Paused")});
    player_->vid_ff();
    EXPECT_EQ(player_->getPosition(), 2.0f) << "less than a step left: stopped on the end";
    EXPECT_TRUE(takeEvents().contains(QStringLiteral("Stopped")));
    player_->vid_rw();
    ASSERT_TRUE(waitFor([&] { return player_->getPosition() == 1.0f; }));
}

TEST_F(KIVVideoPlayerOnMpvTest, TheEndIsKnownWhenPlayingIsRaised)
{
    // What a host does in its Playing handler: stop (resting on the end), or
    // wind (by a step, the video being longer than one).
    const std::pair<void (KIVVideoPlayer::*)(), float> operations[] = {{&KIVVideoPlayer::vid_stop, 2.0f},
                                                                       {&KIVVideoPlayer::vid_ff, 1.0f}};
    // In real time: the position wound to is read before the video plays on.
    mpv::MpvMediaPlayers realTime{{{"ao", "null"}}};
    const ScopedService<MediaPlayers> installed(realTime);
    for (const auto& [operation, expected] : operations) {
        makePlayer();
        player_->show();
        bool done = false;
        QObject::connect(player_.get(), &KIVVideoPlayer::Playing, player_.get(), [&, operation = operation] {
            if (!std::exchange(done, true))
                (player_.get()->*operation)();
        });
        player_->start(app_, shortVideo());
        ASSERT_TRUE(waitFor([&] { return done; }));
        EXPECT_NEAR(player_->getPosition(), expected, 0.2);
        if (expected == 2.0f) {
            EXPECT_TRUE(waitFor([&] { return player_->getPosition() == 2.0f && !player_->is_playing(); }));
        }
    }
}

TEST_F(KIVVideoPlayerOnMpvTest, AFileThatDoesNotDecodeLeavesTheLoadingPicture)
{
    player_->start(app_, video());
    player_->vid_play();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(log_.contains(QStringLiteral("loaded")));
    EXPECT_FALSE(loadingPicture().isHidden());
    EXPECT_EQ(player_->getPosition(), -1.0f);
}

// The control on the real Flash player, with an animation made for the
// test: the poll's events as it plays, pauses, winds and stops.
class KIVVideoPlayerOnRuffleTest : public KIVVideoPlayerTest {
protected:
    void SetUp() override
    {
        KIVVideoPlayerTest::SetUp();
        const QString problem = ruffle::RuffleFlashPlayers::startProblem();
        if (!problem.isEmpty())
            GTEST_SKIP() << "Flash players cannot run here: " << problem.toStdString();
        player_.reset();
        installService<FlashPlayers>(&ruffle_);
        makePlayer();
        player_->show();
    }
    void TearDown() override
    {
        player_.reset();
        KIVVideoPlayerTest::TearDown();
    }

    int shown() { return flashFrameShown(*player_, player_->rect(), movie_); }
    bool eventCame(const char* event)
    {
        return waitUntil([&] { return log_.contains(QLatin1String(event)); });
    }

    ruffle::RuffleFlashPlayers ruffle_;
    swf::NumberedMovie movie_;
};

TEST_F(KIVVideoPlayerOnRuffleTest, PlaysPausesWindsAndStopsOnTheLastFrame)
{
    movie_.frames = 12;
    title_->writeFile(QStringLiteral("media\\numbers.kiv"), movie_.movie());
    player_->start(app_, app_ + QStringLiteral("media\\numbers.kiv"), true);
    ASSERT_TRUE(eventCame("Stopped")) << "played through to its last frame";
    EXPECT_EQ(takeEvents(),
              (QStringList{QStringLiteral("Playing"), QStringLiteral("Playing"), QStringLiteral("Stopped")}))
        << "the poll's, the loaded movie's, the poll's";
    EXPECT_TRUE(loadingPicture().isHidden());
    EXPECT_EQ(player_->getPosition(), 11.0f);
    EXPECT_TRUE(waitUntil([&] { return shown() == 11; }));

    player_->vid_rw();
    EXPECT_EQ(player_->getPosition(), 8.0f) << "three frames back, at once";
    ASSERT_TRUE(eventCame("Paused"));
    EXPECT_TRUE(waitUntil([&] { return shown() == 8; }));
    player_->vid_ff();
    EXPECT_EQ(player_->getPosition(), 11.0f);
    ASSERT_TRUE(eventCame("Stopped"));
    EXPECT_TRUE(waitUntil([&] { return shown() == 11; }));
    takeEvents();

    // Played again from its last frame it starts over; paused, it halts.
    player_->vid_play();
    ASSERT_TRUE(eventCame("Playing"));
    ASSERT_TRUE(waitUntil([&] { return player_->getPosition() < 9.0f; }));
    player_->vid_pause();
    EXPECT_FALSE(player_->is_playing());
    ASSERT_TRUE(eventCame("Paused"));
    const float paused = player_->getPosition();
    EXPECT_TRUE(waitUntil([&] { return shown() == int(player_->getPosition()); }));
    EXPECT_LE(player_->getPosition() - paused, 1.0f) << "halted where it was, give or take the frame in flight";

    player_->vid_stop();
    EXPECT_EQ(player_->getPosition(), 11.0f) << "stop rests it on its last frame";
    ASSERT_TRUE(eventCame("Stopped"));
    EXPECT_TRUE(waitUntil([&] { return shown() == 11; }));
    EXPECT_EQ(takeEvents(),
              (QStringList{QStringLiteral("Playing"), QStringLiteral("Paused"), QStringLiteral("Stopped")}));
}

TEST_F(KIVVideoPlayerOnRuffleTest, AnActionScript3MoviePlaysAndPausesAndDoesNotWind)
{
    movie_.frames = 40;
    movie_.stopsAtEnd = false;
    title_->writeFile(QStringLiteral("media\\as3.kiv"), actionScript3Movie(movie_.movie()));
    player_->start(app_, app_ + QStringLiteral("media\\as3.kiv"), true);
    ASSERT_TRUE(waitUntil([&] { return shown() >= 3; })) << "it plays";
    EXPECT_TRUE(player_->is_playing());
    EXPECT_TRUE(loadingPicture().isHidden());
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("Playing"), QStringLiteral("Playing")}))
        << "the poll's, the loaded movie's";

    // Winding is not there for it: nothing moves and nothing is raised.
    player_->vid_ff();
    player_->vid_rw();
    EXPECT_EQ(player_->getPosition(), 0.0f);
    EXPECT_TRUE(player_->is_playing());

    player_->vid_pause();
    EXPECT_FALSE(player_->is_playing());
    ASSERT_TRUE(eventCame("Paused"));
    player_->vid_play();
    EXPECT_TRUE(player_->is_playing());
    ASSERT_TRUE(eventCame("Playing"));
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("Paused"), QStringLiteral("Playing")}));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

} // namespace
} // namespace kiv::test
