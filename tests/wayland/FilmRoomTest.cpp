// The film room under a Wayland compositor: a title's window, shown and
// holding the keyboard focus, gets a video player and a Flash player made
// inside it, as a title's screen makes them when the user opens it, again
// and again. The window is the one made at first all along, and nothing
// crashes (under the sanitizers, nothing writes where it must not).
#include "CompositorPicture.h"
#include "platform/mpv/MpvMediaPlayers.h"
#include "platform/ruffle/RuffleFlashPlayers.h"
#include "support/ActionScript3Movie.h"
#include "support/FlashFrames.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"
#include "support/TestVideos.h"
#include "video/KIVVideoPlayer.h"

#include "swf/NumberedMovie.h"

#include <QApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace kiv::test {
namespace {

// Counts the times a window's surface goes.
class SurfaceEnds : public QObject {
public:
    explicit SurfaceEnds(QWindow& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ++count;
        return false;
    }
};

class FilmRoomTest : public KivTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            GTEST_SKIP() << "runs under a Wayland compositor (tests/wayland/under-weston.sh)";
        const QString problem = ruffle::RuffleFlashPlayers::startProblem();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        KivTest::SetUp();
        title_ = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title_->addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Film Room"));
        title_->writeFile(QStringLiteral("res\\loading.kiv"), pngPicture({8, 8}, Qt::green));
        swf::NumberedMovie movie;
        movie.frames = 50;
        movie.stopsAtEnd = false;
        title_->writeFile(QStringLiteral("media\\kickoff.kiv"), movie.movie());
        video_ = shortVideo();
        sample::VideoOptions minute;
        minute.seconds = 60;
        minute.framesPerSecond = 5;
        longVideo_ = testVideo(minute);
    }

    // A player in a window of its own, shown.
    KIVVideoPlayer& shownPlayer()
    {
        single_.resize(400, 300);
        auto* player = new KIVVideoPlayer(&single_);
        player->setGeometry(40, 30, 320, 240);
        single_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&single_));
        return *player;
    }

    std::unique_ptr<TestTitle> title_;
    QString video_;
    QString longVideo_;
    mpv::MpvMediaPlayers mpv_{{{"ao", "null"}}};
    ruffle::RuffleFlashPlayers ruffle_;
    // After the players' makers, so that it goes first.
    QWidget single_;
};

TEST_F(FilmRoomTest, OpensTwentyTimesInTheWindowMadeAtFirst)
{
    const ScopedService<MediaPlayers> videos(mpv_);
    const ScopedService<FlashPlayers> flashes(ruffle_);
    const QString app = title_->appPath();
    QWidget window;
    window.resize(660, 260);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); })) << "the title's window has the keyboard focus";
    QWindow* const made = window.windowHandle();
    const SurfaceEnds ends(*made);

    for (int visit = 1; visit <= 20; ++visit) {
        auto* room = new QWidget(&window);
        room->setGeometry(window.rect());
        auto* film = new KIVVideoPlayer(room);
        film->setGeometry(10, 10, 320, 240);
        auto* flash = new KIVVideoPlayer(room);
        flash->setGeometry(330, 10, 320, 240);
        room->show();
        film->start(app, video_);
        flash->start(app, app + QStringLiteral("media\\kickoff.kiv"), true);
        ASSERT_TRUE(waitUntil([&] { return flash->getPosition() >= 2.0f && film->getPosition() > 0.0f; }))
            << "visit " << visit << ": both play; at " << film->getPosition() << " s and frame "
            << flash->getPosition();
        EXPECT_EQ(window.windowHandle(), made) << "visit " << visit;
        EXPECT_EQ(ends.count, 0) << "visit " << visit << ": the window's surface was not made again";
        delete room;
    }
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(FilmRoomTest, FullScreenCoversTheOutput)
{
    const ScopedService<MediaPlayers> videos(mpv_);
    KIVVideoPlayer& film = shownPlayer();
    film.start(title_->appPath(), longVideo_);
    ASSERT_TRUE(waitUntil([&] { return film.getPosition() > 0.0f; }));
    film.setVideoSizeFullScreen();

    const auto fullScreenWindow = []() -> QWidget* {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->isVisible() && shown->isModal())
                return shown;
        }
        return nullptr;
    };
    QWidget* fullScreen = fullScreenWindow();
    ASSERT_NE(fullScreen, nullptr);
    const QRect output = fullScreen->screen()->geometry();
    EXPECT_TRUE(fullScreen->isFullScreen());
    // The compositor's panel is gone under it: every corner is the black
    // beside the fitted picture.
    QImage picture;
    const bool covered = waitUntil(
        [&] {
            picture = compositorPicture(QStringLiteral("full-screen"));
            const QPoint corners[] = {
                {1, 1}, {output.width() - 2, 1}, {1, output.height() - 2}, {output.width() - 2, output.height() - 2}};
            return picture.size() == output.size() &&
                   std::all_of(std::begin(corners), std::end(corners),
                               [&](QPoint at) { return near(picture.pixelColor(at), Qt::black); });
        },
        15000);
    EXPECT_TRUE(covered);
    EXPECT_EQ(fullScreen->geometry(), output);
    QTest::keyClick(fullScreen->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return fullScreenWindow() == nullptr; }));
}

TEST_F(FilmRoomTest, AnActionScript3MoviePlays)
{
    const ScopedService<FlashPlayers> flashes(ruffle_);
    swf::NumberedMovie movie;
    movie.frames = 60;
    movie.stopsAtEnd = false;
    title_->writeFile(QStringLiteral("media\\as3.kiv"), actionScript3Movie(movie.movie()));
    KIVVideoPlayer& flash = shownPlayer();
    flash.start(title_->appPath(), title_->appPath() + QStringLiteral("media\\as3.kiv"), true);
    int first = -1;
    ASSERT_TRUE(waitUntil([&] { return (first = flashFrameShown(flash, flash.rect(), movie)) >= 0; }));
    EXPECT_TRUE(waitUntil([&] { return flashFrameShown(flash, flash.rect(), movie) >= first + 5; }))
        << "its frames go by, from " << first;
    EXPECT_TRUE(flash.is_playing());
    compositorPicture(QStringLiteral("actionscript3-movie"));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

} // namespace
} // namespace kiv::test
