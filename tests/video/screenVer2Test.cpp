// The screen control on scripted players and a recording printer: pictures
// and their previews, videos, Flash animations, the events it passes on,
// its oval outline and the printing of the picture shown.
#include "video/screenVer2.h"

#include "common/PropertyBag.h"
#include "platform/fake/FakePrinters.h"
#include "support/EventLog.h"
#include "support/FakePlayers.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"
#include "video/KIVVideoPlayer.h"

#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>

namespace kiv::test {
namespace {

class screenVer2Test : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title_ = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title_->addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Screen Test"));
        title_->writeFile(QStringLiteral("data3\\loading.kiv"), pngPicture({4, 4}, Qt::green));
        title_->writeFile(QStringLiteral("media\\p12.kiv"), pngPicture({400, 300}, Qt::red));
        title_->writeFile(QStringLiteral("media\\preview\\p12.kiv"), pngPicture({40, 30}, Qt::blue));
        title_->writeFile(QStringLiteral("media\\wide.kiv"), pngPicture({5000, 1000}, Qt::yellow));
        title_->writeFile(QStringLiteral("media\\v1.kiv"), "not a picture");
        app_ = title_->appPath();
        screen_ = std::make_unique<screenVer2>();
        log_.record<screenVer2>(*screen_, {{&screenVer2::evVidPaused, "evVidPaused"},
                                           {&screenVer2::evVidPlaying, "evVidPlaying"},
                                           {&screenVer2::evVidStopped, "evVidStopped"},
                                           {&screenVer2::evVidLoaded, "evVidLoaded"}});
        QObject::connect(screen_.get(), &screenVer2::evState,
                         [this](bool controls) { log_.add(QStringLiteral("evState %1").arg(controls)); });
    }
    void TearDown() override
    {
        screen_.reset();
        KivTest::TearDown();
    }

    QString media(const QString& name) const { return app_ + QStringLiteral("media\\") + name; }
    QWidget& pic() { return *screen_->findChild<QWidget*>(QStringLiteral("pic")); }
    KIVVideoPlayer& vid() { return *screen_->findChild<KIVVideoPlayer*>(QStringLiteral("vid")); }
    fake::FakeMediaPlayer& mp() { return fakes_.mp(); }
    QColor shownColour()
    {
        screen_->QWidget::show();
        return screen_->grab().toImage().pixelColor(screen_->width() / 2, screen_->height() / 2);
    }
    QStringList takeEvents() { return log_.take(); }
    const fake::FakePrintJobState& lastJob() { return *printers_.jobs.back(); }

    FakePlayers fakes_;
    fake::FakePrinters printers_;
    ScopedService<Printers> printersInstalled_{printers_};
    std::unique_ptr<TestTitle> title_;
    QString app_;
    std::unique_ptr<screenVer2> screen_;
    EventLog log_;
};

TEST_F(screenVer2Test, ANewScreenIsBlackWithItsDefaults)
{
    EXPECT_EQ(screen_->size(), QSize(575, 371));
    EXPECT_EQ(screen_->sLoadingPicture(), QStringLiteral("data3\\loading.kiv"));
    EXPECT_TRUE(pic().isHidden());
    EXPECT_EQ(shownColour(), QColor(Qt::black));
    screen_->resize(300, 200);
    EXPECT_EQ(pic().geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(vid().geometry(), QRect(0, 0, 300, 200));

    MemoryPropertyBag screen;
    screen.writeProperty(QStringLiteral("sLoadingPicture"), QStringLiteral("data3\\wait.kiv"));
    screen_->readProperties(screen);
    EXPECT_EQ(screen_->sLoadingPicture(), QStringLiteral("data3\\wait.kiv"));
    MemoryPropertyBag saved;
    screen_->writeProperties(saved);
    EXPECT_EQ(saved.readProperty(QStringLiteral("sLoadingPicture"), {}).toString(), QStringLiteral("data3\\wait.kiv"));
    QSignalSpy changed(screen_.get(), &screenVer2::propertyChanged);
    screen_->setSLoadingPicture(QStringLiteral("data3\\loading.kiv"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(screenVer2Test, APictureShowsItsPreviewWhateverSeparatorItsPathUses)
{
    const QString paths[] = {media(QStringLiteral("p12.kiv")), app_ + QStringLiteral("media/p12.kiv")};
    for (const QString& path : paths) {
        screen_->show(app_, QStringLiteral("title"), QStringLiteral("p"), path);
        EXPECT_EQ(shownColour(), QColor(Qt::blue)) << path.toStdString();
        EXPECT_FALSE(pic().isHidden());
        EXPECT_TRUE(vid().isHidden());
        EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("evState 0")});
    }
    // Without a preview the picture itself shows.
    QDir(app_ + QStringLiteral("media/preview")).removeRecursively();
    screen_->show(app_, QString(), QStringLiteral("p"), media(QStringLiteral("p12.kiv")));
    EXPECT_EQ(shownColour(), QColor(Qt::red));
}

TEST_F(screenVer2Test, PicturesMakeNoPlayerAndStandAtPositionZero)
{
    for (int i = 0; i < 2; ++i) {
        screen_->show(app_, QString(), QStringLiteral("p"), media(QStringLiteral("p12.kiv")));
        screen_->vid_stop();
        screen_->doubleSizeVideo();
        EXPECT_EQ(screen_->getVideoPosition(), 0.0f);
    }
    EXPECT_TRUE(fakes_.media.players.isEmpty()) << "no backend is loaded for pictures";
    EXPECT_TRUE(fakes_.flashes.players.isEmpty());

    // After a video, whose player has no position once it is cleared.
    screen_->show(app_, QString(), QStringLiteral("v"), media(QStringLiteral("v1.kiv")));
    mp().finishLoading(10);
    mp().playTo(4);
    EXPECT_EQ(screen_->getVideoPosition(), 4.0f);
    screen_->show(app_, QString(), QStringLiteral("p"), media(QStringLiteral("p12.kiv")));
    EXPECT_EQ(screen_->getVideoPosition(), 0.0f);
}

TEST_F(screenVer2Test, ANameWithoutAFolderIsShownWithoutLookingForAPreview)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(app_ + QStringLiteral("media")));
    screen_->show(app_, QString(), QStringLiteral("p"), QStringLiteral("p12.kiv"));
    EXPECT_EQ(shownColour(), QColor(Qt::red));
    QDir::setCurrent(previous);
}

TEST_F(screenVer2Test, AnEmptyPictureShowsBlackAndAMissingOneFailsToTheCaller)
{
    screen_->show(app_, QString(), QStringLiteral("p"), QString());
    EXPECT_EQ(shownColour(), QColor(Qt::black));
    try {
        screen_->show(app_, QString(), QStringLiteral("p"), media(QStringLiteral("none.kiv")));
        ADD_FAILURE() << "no failure";
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrFileNotFound);
    }
}

TEST_F(screenVer2Test, AVideoPlaysInThePlayerFromThePositionGiven)
{
    screen_->setSLoadingPicture(QStringLiteral("data3\\loading.kiv"));
    screen_->show(app_, QString(), QStringLiteral("v"), media(QStringLiteral("v1.kiv")), 12.5f);
    EXPECT_EQ(vid().sLoadingPicture(), QStringLiteral("data3\\loading.kiv"));
    EXPECT_FALSE(vid().isHidden());
    EXPECT_TRUE(pic().isHidden());
    EXPECT_TRUE(
        fakes_.media.states.back()->calls.contains(QStringLiteral("open ") + app_ + QStringLiteral("media/v1.kiv")));
    EXPECT_EQ(screen_->getVideoPosition(), 12.5f);
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("evState 1")});

    // The player's events, but not its winding ones.
    mp().finishLoading(20);
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("evVidLoaded"), QStringLiteral("evVidPlaying")}));
    screen_->vid_pause();
    mp().setPlayState(MediaPlayer::ScanningForward);
    mp().setPlayState(MediaPlayer::Stopped);
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("evVidPaused"), QStringLiteral("evVidStopped")}));
}

TEST_F(screenVer2Test, TransportPassesThroughToThePlayer)
{
    screen_->show(app_, QString(), QStringLiteral("v"), media(QStringLiteral("v1.kiv")));
    mp().finishLoading(20);
    screen_->setVideoPosition(5);
    screen_->vid_ff();
    EXPECT_EQ(screen_->getVideoPosition(), 6.0f);
    screen_->vid_rw();
    screen_->vid_rw();
    EXPECT_EQ(screen_->getVideoPosition(), 4.0f);
    screen_->doubleSizeVideo();
    EXPECT_EQ(mp().status().displaySize, MediaPlayer::DoubleSize);
    screen_->vid_pause();
    EXPECT_EQ(mp().status().playState, MediaPlayer::Paused);
    screen_->vid_play();
    EXPECT_EQ(mp().status().playState, MediaPlayer::Playing);
    screen_->fullScreenVideo();
    EXPECT_EQ(mp().status().displaySize, MediaPlayer::FullScreen);
    screen_->vid_stop();
    EXPECT_EQ(screen_->getVideoPosition(), 20.0f);
    EXPECT_EQ(mp().status().displaySize, MediaPlayer::DoubleSize);
}

TEST_F(screenVer2Test, AFlashItemPlaysInTheFlashPlayerAndOtherTypesShowNothing)
{
    screen_->show(app_, QString(), QStringLiteral("f"), media(QStringLiteral("f1.kiv")));
    EXPECT_FALSE(vid().isHidden());
    EXPECT_EQ(fakes_.flashes.states.back()->calls.last(), QStringLiteral("play"));
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("evState 1")});

    for (const char* type : {"x", "P", ""}) {
        screen_->show(app_, QString(), QString::fromLatin1(type), media(QStringLiteral("p12.kiv")));
        EXPECT_TRUE(vid().isHidden()) << type;
        EXPECT_TRUE(pic().isHidden()) << type;
        EXPECT_TRUE(takeEvents().isEmpty()) << type;
    }
}

TEST_F(screenVer2Test, TheOvalCutsTheScreenToAnEllipse)
{
    screen_->resize(200, 100);
    screen_->setScreenOval();
    const QRegion mask = screen_->mask();
    EXPECT_TRUE(mask.contains(QPoint(100, 50)));
    EXPECT_TRUE(mask.contains(QPoint(2, 50)));
    EXPECT_FALSE(mask.contains(QPoint(5, 5)));
    EXPECT_FALSE(mask.contains(QPoint(195, 95)));
}

TEST_F(screenVer2Test, PrintingEnlargesThePictureByAWholeFactorAndCentresIt)
{
    screen_->show(app_, QString(), QStringLiteral("p"), media(QStringLiteral("p12.kiv")));
    screen_->printPic();
    ASSERT_EQ(printers_.jobs.size(), 1u);
    const fake::FakePrintJobState& job = lastJob();
    EXPECT_EQ(job.orientation, Printers::Landscape);
    EXPECT_EQ(job.owner, screen_->window());
    EXPECT_EQ(job.steps,
              (QStringList{QStringLiteral("beginDocument MERIDASK"), QStringLiteral("beginPage"),
                           QStringLiteral("picture"), QStringLiteral("endPage"), QStringLiteral("endDocument")}));
    ASSERT_EQ(job.pictures.size(), 1);
    // 400 by 300 on 3000 by 2000: factor 6, at 300, 100; the full picture,
    // not the preview shown.
    EXPECT_EQ(job.pictures[0].target, QRect(300, 100, 2400, 1800));
    EXPECT_EQ(job.pictures[0].picture.size(), QSize(400, 300));
    EXPECT_EQ(job.pictures[0].picture.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(job.destroyed) << "the printer is released";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(screenVer2Test, APictureLargerThanThePageIsScaledDownToFit)
{
    screen_->show(app_, QString(), QStringLiteral("p"), media(QStringLiteral("wide.kiv")));
    screen_->printPic();
    ASSERT_EQ(lastJob().pictures.size(), 1);
    EXPECT_EQ(lastJob().pictures[0].target, QRect(0, 700, 3000, 600));
}

TEST_F(screenVer2Test, NothingIsPrintedOfAnEmptyPictureOrAfterACancelledDialog)
{
    screen_->show(app_, QString(), QStringLiteral("p"), QString());
    screen_->printPic();
    EXPECT_EQ(printers_.dialogs, 0);

    printers_.userChooses = false;
    screen_->show(app_, QString(), QStringLiteral("p"), media(QStringLiteral("p12.kiv")));
    screen_->printPic();
    EXPECT_EQ(printers_.dialogs, 1);
    EXPECT_TRUE(printers_.jobs.empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(screenVer2Test, AFileThatIsNoPictureFailsBeforeThePrinterIsAskedFor)
{
    screen_->show(app_, QString(), QStringLiteral("v"), media(QStringLiteral("v1.kiv")));
    try {
        screen_->printPic();
        ADD_FAILURE() << "no failure";
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrInvalidPicture);
    }
    EXPECT_EQ(printers_.dialogs, 0);
}

TEST_F(screenVer2Test, APageThatFailsAbortsTheJob)
{
    screen_->show(app_, QString(), QStringLiteral("p"), media(QStringLiteral("p12.kiv")));
    const std::pair<const char*, QStringList> failures[] = {
        {"beginPage", {"beginDocument MERIDASK", "beginPage", "abort"}},
        {"endPage", {"beginDocument MERIDASK", "beginPage", "picture", "endPage", "abort"}},
        {"beginDocument", {"beginDocument MERIDASK"}},
    };
    for (const auto& [step, steps] : failures) {
        printers_.failingSteps = {QString::fromLatin1(step)};
        screen_->printPic();
        EXPECT_EQ(lastJob().steps, steps) << step;
        EXPECT_TRUE(lastJob().destroyed) << step;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << step;
    }
}

} // namespace
} // namespace kiv::test
