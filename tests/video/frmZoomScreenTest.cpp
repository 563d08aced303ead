// The zoom screen on scripted players, a recording printer, recorded click
// sounds and a fake sound system for its ambience loops: its layout and
// skin, stepping with the no-entry signs, the buttons' sounds and actions,
// the faces that show the video's state, winding while a button is held,
// printing, the item and position handed back, and failures; and the
// Strings control's zoomed video.
#include "video/frmZoomScreen.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/StretchedPicture.h"
#include "common/Strings.h"
#include "common/kivButton.h"
#include "common/kivWindows.h"
#include "common/noEntrySquare.h"
#include "generator/WaveWriter.h"
#include "platform/fake/FakeDrives.h"
#include "platform/fake/FakePrinters.h"
#include "platform/fake/FakeSoundSystem.h"
#include "support/FakePlayers.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestFiles.h"
#include "support/TestTitle.h"
#include "support/Timers.h"
#include "video/screenVer2.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace kiv::test {
namespace {

using Item = typeType3media;

const QString kTitleKey = QStringLiteral("Software\\Orvane Darive\\Zoom Test");
const QString kMedia = QStringLiteral("zoom\\");

// The skin's pictures, each in a colour of its own.
const struct {
    const char* file;
    QSize size;
    QColor colour;
} kSkin[] = {
    {"ax_console_1_video", {576, 496}, QColor(20, 20, 60)},   {"b\\b_covers", {460, 64}, QColor(200, 200, 0)},
    {"b\\ax_b_media_left_stop", {38, 60}, QColor(250, 0, 0)}, {"b\\ax_b_media_right_stop", {38, 60}, QColor(250, 0, 1)},
    {"b\\print_up", {57, 57}, QColor(0, 150, 150)},           {"b\\print_down", {57, 57}, QColor(0, 90, 90)},
};

class ZoomScreenTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        installService<SoundSystem>(&soundSystem_);
        installService<Drives>(&drives_);
        title_ = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title_->addData(QStringLiteral("registrypath"), kTitleKey);
        title_->addText(QStringLiteral("ax_type3_pages_media"), QStringLiteral("Item %1 of %2"));
        for (const auto& picture : kSkin)
            writePicture(QStringLiteral("data3\\") + QLatin1String(picture.file), picture.size, picture.colour);
        for (int b = 1; b <= 9; ++b) {
            writePicture(QStringLiteral("data3\\b\\c1_b%1_up").arg(b), {50, 60}, QColor(10 * b, 100, 0));
            writePicture(QStringLiteral("data3\\b\\c1_b%1_down").arg(b), {50, 60}, QColor(10 * b, 200, 0));
        }
        writePicture(QStringLiteral("data3\\pNULL"), {20, 20}, Qt::magenta);
        writePicture(QStringLiteral("data3\\loading"), {8, 8}, Qt::darkGray);
        writePicture(QStringLiteral("res\\loading"), {8, 8}, Qt::darkGray);
        writePicture(QStringLiteral("zoom\\pone"), {40, 30}, Qt::red);
        writePicture(QStringLiteral("zoom\\ptwo"), {40, 30}, Qt::blue);
        title_->writeFile(QStringLiteral("zoom\\vgoal.kiv"), "a video");
        title_->writeFile(QStringLiteral("zoom\\pbroken.kiv"), "not a picture");
        title_->writeFile(QStringLiteral("zoom\\fcrest.kiv"), "a Flash movie");
        for (const char* loop : {"crowd_play", "crowd_rest"})
            title_->writeFile(QStringLiteral("sound\\ambience\\%1.kiv").arg(QLatin1String(loop)),
                              sample::waveFile(sample::tone(300, 0.2, 0.3, 1, 22050), 1, 22050));
        app_ = title_->appPath();
        ASSERT_EQ(db_.start(app_), QString());
    }
    void TearDown() override
    {
        installService<Drives>(nullptr);
        installService<SoundSystem>(nullptr);
        KivTest::TearDown();
    }

    void writePicture(const QString& name, QSize size, QColor colour)
    {
        title_->writeFile(name + QStringLiteral(".kiv"), pngPicture(size, colour));
    }

    static typeScreen list(QList<Item> items, qint16 current = 1) { return {std::move(items), current}; }
    static Item picture(const QString& name) { return {name + QStringLiteral(" title"), "p", name + ".kiv", 0}; }
    static Item video() { return {QStringLiteral("The goal"), QStringLiteral("v"), QStringLiteral("goal.kiv"), 0}; }

    // Open the zoom screen on `media` and run `act` while it is shown.
    void zoom(typeScreen& media, float& position, const std::function<void(frmZoomScreen&)>& act,
              const QString& playing = QString(), const QString& resting = QString())
    {
        frmZoomScreen window;
        presenter_.onModal = [&](QDialog&) { act(window); };
        window.start(db_, app_, QString(), media, position, kMedia, playing, resting);
    }
    void zoom(typeScreen media, const std::function<void(frmZoomScreen&)>& act)
    {
        float position = 0;
        zoom(media, position, act);
    }

    template <class Widget = QWidget> static Widget* child(const QObject& window, const char* name)
    {
        auto* found = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static PictureButton* button(const frmZoomScreen& window, const char* name)
    {
        return child<PictureButton>(window, name);
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, {5, 5}); }
    static QString itemCount(const frmZoomScreen& window) { return child<QLabel>(window, "Label_media")->text(); }
    // The colour of the picture the screen shows.
    static QColor shownColour(const frmZoomScreen& window)
    {
        const QPixmap shown = child<StretchedPicture>(*child(window, "thescreen"), "pic")->picture();
        return shown.isNull() ? QColor() : shown.toImage().pixelColor(0, 0);
    }
    static bool covered(const frmZoomScreen& window) { return child(window, "Image_cover")->isVisible(); }
    static bool printable(const frmZoomScreen& window) { return child(window, "kivButton_print")->isVisible(); }
    QString local(const QString& relative) const { return app_ + QString(relative).replace('\\', '/'); }
    const fake::FakeBufferState* ambience(const char* loop) const
    {
        const auto found =
            soundSystem_.buffersOf(local(QStringLiteral("sound\\ambience\\%1.kiv").arg(QLatin1String(loop))));
        return found.empty() ? nullptr : found.back().get();
    }
    // The events of the screen's video, logged among the click sounds.
    void logVideoEvents(frmZoomScreen& window)
    {
        auto* screen = child<screenVer2>(window, "thescreen");
        const std::pair<void (screenVer2::*)(), const char*> events[] = {{&screenVer2::evVidPlaying, "evVidPlaying"},
                                                                         {&screenVer2::evVidPaused, "evVidPaused"},
                                                                         {&screenVer2::evVidStopped, "evVidStopped"}};
        for (const auto& [signal, name] : events)
            QObject::connect(screen, signal, [this, name = name] { sounds_.log.append(QLatin1String(name)); });
    }

    fake::FakeSoundSystem soundSystem_;
    fake::FakeDrives drives_;
    FakePlayers players_;
    fake::FakePrinters printers_;
    ScopedService<Printers> printersInstalled_{printers_};
    RecordedButtonSounds sounds_;
    std::unique_ptr<TestTitle> title_;
    QString app_;
    KIVDatabase db_;
};

TEST_F(ZoomScreenTest, TheWindowIsLaidOutAndSkinnedAsTitlesHaveIt)
{
    zoom(list({picture("one"), picture("two"), video()}, 2), [](frmZoomScreen& window) {
        EXPECT_EQ(window.size(), QSize(576, 496));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvane Video"));
        EXPECT_EQ(child(window, "thescreen")->geometry(), QRect(44, 39, 485, 365));
        const struct {
            const char* name;
            QPoint at;
        } places[] = {
            {"Label_title", {40, 13}},      {"Label_media", {430, 13}},       {"image_fullscreen", {26, 423}},
            {"kivButton_print", {29, 426}}, {"Image_cover", {15, 422}},       {"Image_play", {128, 422}},
            {"Image_stop", {190, 422}},     {"Image_pause", {254, 422}},      {"Image_rw", {314, 422}},
            {"Image_ff", {382, 422}},       {"Image_close", {486, 422}},      {"Image_left", {3, 300}},
            {"Image_right", {534, 300}},    {"noEntrySquare_left", {3, 301}}, {"noEntrySquare_right", {535, 301}}};
        for (const auto& place : places)
            EXPECT_EQ(child(window, place.name)->pos(), place.at) << place.name;
        EXPECT_EQ(child(window, "Image_cover")->size(), QSize(460, 64)) << "images take their pictures' size";
        EXPECT_EQ(child(window, "Label_media")->size(), QSize(100, 30));
        for (const char* name : {"Label_title", "Label_media"}) {
            const QLabel* label = child<QLabel>(window, name);
            EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
            EXPECT_TRUE(label->font().bold());
            EXPECT_NEAR(label->font().pointSizeF(), 11.25 * ScreenScale(), 0.01);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
        }
        EXPECT_TRUE(child<QLabel>(window, "Label_media")->alignment() & Qt::AlignRight);
        EXPECT_FALSE(child(window, "Label_title")->isVisible());
        EXPECT_EQ(child<QLabel>(window, "Label_title")->text(), QStringLiteral("two title"));
        EXPECT_EQ(itemCount(window), QStringLiteral("Item 2 of 3"));
        EXPECT_TRUE(button(window, "Image_left")->isVisible());
        EXPECT_TRUE(button(window, "Image_right")->isVisible());
        EXPECT_FALSE(child(window, "noEntrySquare_left")->isVisible());
        EXPECT_FALSE(child(window, "noEntrySquare_right")->isVisible());
        for (const char* name : {"image_fullscreen", "Image_play", "Image_stop", "Image_pause", "Image_rw", "Image_ff",
                                 "Image_close", "Image_left", "Image_right"}) {
            const PictureButton* b = button(window, name);
            EXPECT_EQ(b->faceKey(), b->role() + QStringLiteral("_up")) << name;
        }
        EXPECT_EQ(button(window, "Image_stop")->role(), QStringLiteral("stop"));
        EXPECT_EQ(window.images().picture(QStringLiteral("ff_down")).toImage().pixelColor(0, 0), QColor(60, 200, 0));
        EXPECT_EQ(namedTimer(window, "Timer_timer").interval(), 83);
        EXPECT_FALSE(namedTimer(window, "Timer_timer").isActive());
        // The cover over the transport, the print button over the cover.
        EXPECT_EQ(window.childAt(140, 440), child(window, "Image_cover"));
        EXPECT_EQ(window.childAt(50, 450), child(window, "kivButton_print"));
        EXPECT_EQ(shownColour(window), QColor(Qt::blue));
    });
}

TEST_F(ZoomScreenTest, ASingleItemShowsNoArrows)
{
    zoom(list({picture("one")}), [](frmZoomScreen& window) {
        EXPECT_FALSE(button(window, "Image_left")->isVisible());
        EXPECT_FALSE(button(window, "Image_right")->isVisible());
        EXPECT_EQ(itemCount(window), QStringLiteral("Item 1 of 1"));
        EXPECT_EQ(shownColour(window), QColor(Qt::red));
    });
}

TEST_F(ZoomScreenTest, TheArrowsStepAndSignTheEndsOfTheList)
{
    typeScreen media = list({picture("one"), picture("two")});
    float position = 0;
    zoom(media, position, [&](frmZoomScreen& window) {
        auto* left = child<noEntrySquare>(window, "noEntrySquare_left");
        click(button(window, "Image_left"));
        EXPECT_EQ(sounds_.log, QStringList{QStringLiteral("play g1_s12")});
        EXPECT_TRUE(left->isVisible());
        EXPECT_EQ(left->shownPicture().toImage().pixelColor(0, 0), QColor(250, 0, 0));
        EXPECT_EQ(shownColour(window), QColor(Qt::red)) << "the item stays";
        fireTimer(*left, "Timer_vanish");
        EXPECT_FALSE(left->isVisible());

        click(button(window, "Image_right"));
        EXPECT_EQ(shownColour(window), QColor(Qt::blue));
        EXPECT_EQ(itemCount(window), QStringLiteral("Item 2 of 2"));
        click(button(window, "Image_right"));
        auto* right = child<noEntrySquare>(window, "noEntrySquare_right");
        EXPECT_TRUE(right->isVisible());
        EXPECT_EQ(right->shownPicture().toImage().pixelColor(0, 0), QColor(250, 0, 1));
        EXPECT_EQ(sounds_.log.mid(1), (QStringList{QStringLiteral("play g1_s13"), QStringLiteral("play g1_s13")}));
    });
    EXPECT_EQ(media.iCurrentRecord, 2) << "the item last shown is handed back";
}

TEST_F(ZoomScreenTest, PicturesAreCoveredAndPrintableAndVideosAreNot)
{
    zoom(list({picture("one"), video(), Item{}, {QString(), "f", "crest.kiv", 0}}), [&](frmZoomScreen& window) {
        EXPECT_TRUE(covered(window));
        EXPECT_TRUE(printable(window));
        click(button(window, "Image_right"));
        EXPECT_FALSE(covered(window));
        EXPECT_FALSE(printable(window));
        EXPECT_TRUE(players_.media.states.back()->calls.contains(QStringLiteral("open ") + local("zoom\\vgoal.kiv")));
        EXPECT_EQ(players_.mp().status().displaySize, MediaPlayer::DoubleSize);
        players_.mp().finishLoading(60);
        // An item without a type shows the title's empty picture.
        click(button(window, "Image_right"));
        EXPECT_EQ(shownColour(window), QColor(Qt::magenta));
        EXPECT_TRUE(covered(window));
        EXPECT_TRUE(printable(window));
        click(button(window, "Image_right"));
        EXPECT_TRUE(covered(window));
        EXPECT_TRUE(printable(window)) << "every type but video";
    });
}

TEST_F(ZoomScreenTest, WithoutThePrintPictureThePrintButtonNeverShows)
{
    QFile::remove(local("data3\\b\\print_up.kiv"));
    zoom(list({picture("one"), Item{}}), [&](frmZoomScreen& window) {
        EXPECT_TRUE(covered(window));
        EXPECT_FALSE(printable(window));
        click(button(window, "Image_right"));
        EXPECT_FALSE(printable(window));
    });
}

TEST_F(ZoomScreenTest, PrintingPrintsThePictureAndAFailureLeavesTheWindowUsable)
{
    zoom(list({picture("one"), {QString(), "f", "crest.kiv", 0}}), [&](frmZoomScreen& window) {
        auto* print = child<kivButton>(window, "kivButton_print");
        EXPECT_EQ(print->sfnButtonUp(), QStringLiteral("print_up.kiv"));
        EXPECT_EQ(print->pictures().picture(QStringLiteral("UP")).toImage().pixelColor(28, 28), QColor(0, 150, 150));
        QTest::mouseClick(print, Qt::LeftButton, {}, {28, 28});
        ASSERT_EQ(printers_.jobs.size(), 1u);
        EXPECT_EQ(printers_.jobs.back()->pictures.size(), 1);
        EXPECT_EQ(sounds_.log, QStringList{QStringLiteral("play SC1_s02")});

        click(button(window, "Image_right"));
        QTest::mouseClick(print, Qt::LeftButton, {}, {28, 28});
        ASSERT_EQ(presenter_.messages.size(), 1);
        EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 481, frmZoomScreen print"));
        click(button(window, "Image_left"));
        EXPECT_EQ(shownColour(window), QColor(Qt::red));
    });
}

TEST_F(ZoomScreenTest, AFileThatDoesNotDecodeIsReportedAndStepsGoOn)
{
    zoom(list({picture("broken"), picture("two")}), [&](frmZoomScreen& window) {
        ASSERT_EQ(presenter_.messages.size(), 1);
        EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 481, frmZoomScreen show"));
        click(button(window, "Image_right"));
        EXPECT_EQ(shownColour(window), QColor(Qt::blue));
    });
}

TEST_F(ZoomScreenTest, AnItemOnTheTitleDiscIsFoundThere)
{
    title_->addData(QStringLiteral("team_name"), QStringLiteral("Rovers"));
    title_->execute(QStringLiteral("CREATE TABLE cdlocations (path TEXT, volumelabel TEXT, message TEXT)"));
    title_->execute(QStringLiteral("INSERT INTO cdlocations VALUES ('zoom\\p', 'DISC2', 'Insert disc 2')"));
    const QString disc = tempPath(QStringLiteral("disc")) + QLatin1Char('/');
    ASSERT_TRUE(writeTestFile(disc + QStringLiteral("zoom/pthree.kiv"), pngPicture({10, 10}, Qt::green)));
    drives_.drives.append({disc, QStringLiteral("DISC2")});
    zoom(list({picture("three")}), [&](frmZoomScreen& window) { EXPECT_EQ(shownColour(window), QColor(Qt::green)); });
    for (const Message& m : presenter_.messages)
        ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
}

TEST_F(ZoomScreenTest, TransportButtonsPlayTheirSoundsAroundTheirActions)
{
    zoom(list({video()}), [&](frmZoomScreen& window) {
        players_.mp().finishLoading(60);
        logVideoEvents(window);
        players_.mp().pause();
        sounds_.log.clear();
        click(button(window, "Image_play"));
        click(button(window, "Image_pause"));
        click(button(window, "Image_stop"));
        click(button(window, "image_fullscreen"));
        EXPECT_EQ(sounds_.log, (QStringList{QStringLiteral("play g1_s03"), QStringLiteral("evVidPlaying"),
                                            QStringLiteral("play g1_s03"), QStringLiteral("evVidPaused"),
                                            QStringLiteral("evVidStopped"), QStringLiteral("evVidStopped"),
                                            QStringLiteral("play g1_s03"), QStringLiteral("play g1_s10"),
                                            QStringLiteral("evVidPlaying")}));
        EXPECT_EQ(players_.mp().status().displaySize, MediaPlayer::FullScreen);
    });
}

TEST_F(ZoomScreenTest, PlayStopAndPauseShowTheVideosStateNotThePress)
{
    zoom(list({video()}), [&](frmZoomScreen& window) {
        const auto faces = [&] {
            return QStringList{button(window, "Image_play")->faceKey(), button(window, "Image_stop")->faceKey(),
                               button(window, "Image_pause")->faceKey()};
        };
        players_.mp().finishLoading(60);
        EXPECT_EQ(faces(), (QStringList{"play_down", "stop_up", "pause_up"}));
        players_.mp().pause();
        EXPECT_EQ(faces(), (QStringList{"play_up", "stop_up", "pause_down"}));
        QTest::mousePress(button(window, "Image_stop"), Qt::LeftButton, {}, {5, 5});
        EXPECT_EQ(faces(), (QStringList{"play_up", "stop_up", "pause_down"})) << "a press shows nothing";
        QTest::mouseRelease(button(window, "Image_stop"), Qt::LeftButton, {}, {5, 5});
        EXPECT_EQ(faces(), (QStringList{"play_up", "stop_down", "pause_up"}));

        // The other buttons are pressed as buttons are.
        for (const char* name : {"Image_close", "Image_ff", "Image_rw", "image_fullscreen"}) {
            PictureButton* b = button(window, name);
            QTest::mousePress(b, Qt::LeftButton, {}, {5, 5});
            EXPECT_EQ(b->faceKey(), b->role() + QStringLiteral("_down")) << name;
            QTest::mouseRelease(b, Qt::LeftButton, {}, {200, 200}); // let go elsewhere: no click
            EXPECT_EQ(b->faceKey(), b->role() + QStringLiteral("_up")) << name;
        }
        EXPECT_TRUE(window.isVisible());
    });
}

TEST_F(ZoomScreenTest, AHeldWindButtonWindsTwelveTimesASecondUntilReleased)
{
    zoom(list({video()}), [&](frmZoomScreen& window) {
        players_.mp().finishLoading(100);
        players_.mp().pause();
        QTimer& timer = namedTimer(window, "Timer_timer");
        QTest::mousePress(button(window, "Image_ff"), Qt::LeftButton, {}, {5, 5});
        EXPECT_FLOAT_EQ(players_.mp().status().position, 1) << "one step at once";
        EXPECT_TRUE(timer.isActive());
        // One second of 83 ms ticks.
        for (int tick = 1; tick < 1000 / timer.interval(); ++tick)
            fireTimer(window, "Timer_timer");
        EXPECT_FLOAT_EQ(players_.mp().status().position, 12);
        QTest::mouseRelease(button(window, "Image_ff"), Qt::LeftButton, {}, {5, 5});
        EXPECT_FALSE(timer.isActive());
        EXPECT_EQ(sounds_.log, QStringList{QStringLiteral("play g1_s03")}) << "the click's sound";

        QTest::mousePress(button(window, "Image_rw"), Qt::LeftButton, {}, {5, 5});
        fireTimer(window, "Timer_timer");
        EXPECT_FLOAT_EQ(players_.mp().status().position, 10);
        QTest::mouseRelease(button(window, "Image_rw"), Qt::LeftButton, {}, {200, 200});
        EXPECT_FALSE(timer.isActive());
        EXPECT_EQ(sounds_.log.size(), 1) << "let go elsewhere: no click";
    });
}

TEST_F(ZoomScreenTest, ArrowsWindAStepAndSpacePlaysByThePlayButton)
{
    zoom(list({video()}), [&](frmZoomScreen& window) {
        players_.mp().finishLoading(100);
        players_.mp().pause();
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_Right);
        QTest::keyClick(&window, Qt::Key_Right);
        EXPECT_FLOAT_EQ(players_.mp().status().position, 2) << "a step for each press";
        QTest::keyClick(&window, Qt::Key_Left);
        EXPECT_FLOAT_EQ(players_.mp().status().position, 1);
        EXPECT_FALSE(namedTimer(window, "Timer_timer").isActive()) << "no wind goes on after the key";

        PictureButton* play = button(window, "Image_play");
        play->setFocus(Qt::TabFocusReason);
        QTest::keyClick(play, Qt::Key_Space);
        EXPECT_EQ(players_.mp().status().playState, MediaPlayer::Playing);
    });
}

TEST_F(ZoomScreenTest, ATickDoesNotWindWhileAStepWaitsForThePlayer)
{
    zoom(list({video()}), [&](frmZoomScreen& window) {
        // Still loading: the first step waits, and ticks come meanwhile.
        bool tickedDuringTheWait = false;
        QTimer::singleShot(0, &window, [&] {
            fireTimer(window, "Timer_timer");
            fireTimer(window, "Timer_timer");
            tickedDuringTheWait = true;
            players_.mp().finishLoading(100);
            players_.mp().pause();
        });
        QTest::mousePress(button(window, "Image_ff"), Qt::LeftButton, {}, {5, 5});
        EXPECT_TRUE(tickedDuringTheWait);
        EXPECT_FLOAT_EQ(players_.mp().status().position, 1) << "one step only";
        EXPECT_TRUE(namedTimer(window, "Timer_timer").isActive());
        fireTimer(window, "Timer_timer");
        EXPECT_FLOAT_EQ(players_.mp().status().position, 2);
        window.hide();
        EXPECT_FALSE(namedTimer(window, "Timer_timer").isActive()) << "a hidden window winds no more";
    });
}

TEST_F(ZoomScreenTest, AmbienceLoopsFollowTheVideosState)
{
    typeScreen media = list({video()});
    float position = 0;
    zoom(
        media, position,
        [&](frmZoomScreen& window) {
            EXPECT_EQ(child<QObject>(window, "sound_ambience")->metaObject()->className(), QByteArray("kiv::sound"));
            players_.mp().finishLoading(60);
            ASSERT_NE(ambience("crowd_play"), nullptr);
            EXPECT_TRUE(ambience("crowd_play")->playing);
            EXPECT_TRUE(ambience("crowd_play")->looping);
            EXPECT_EQ(ambience("crowd_rest"), nullptr);
            players_.mp().pause();
            EXPECT_FALSE(ambience("crowd_play")->playing);
            ASSERT_NE(ambience("crowd_rest"), nullptr);
            EXPECT_TRUE(ambience("crowd_rest")->playing);
            EXPECT_TRUE(ambience("crowd_rest")->looping);
            players_.mp().play();
            EXPECT_TRUE(ambience("crowd_play")->playing);
            EXPECT_FALSE(ambience("crowd_rest")->playing);
            players_.mp().stop();
            EXPECT_FALSE(ambience("crowd_play")->playing);
            EXPECT_TRUE(ambience("crowd_rest")->playing);
        },
        QStringLiteral("crowd_play"), QStringLiteral("crowd_rest"));
    EXPECT_TRUE(ambience("crowd_rest")->destroyed) << "the loops end with the window";
}

TEST_F(ZoomScreenTest, WithoutAmbienceSoundsTheFacesStillChange)
{
    zoom(list({video()}), [&](frmZoomScreen& window) {
        players_.mp().finishLoading(60);
        players_.mp().pause();
        EXPECT_EQ(button(window, "Image_pause")->faceKey(), QStringLiteral("pause_down"));
    });
    EXPECT_TRUE(soundSystem_.buffers().empty());
}

TEST_F(ZoomScreenTest, ClosingHandsBackTheItemAndThePositionReachedBeforeTheStop)
{
    typeScreen media = list({picture("one"), video()});
    float position = 4.5f;
    zoom(media, position, [&](frmZoomScreen& window) {
        click(button(window, "Image_right"));
        players_.mp().finishLoading(60);
        players_.mp().playTo(7.5);
        logVideoEvents(window);
        sounds_.log.clear();
        click(button(window, "Image_close"));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(sounds_.log, (QStringList{QStringLiteral("evVidStopped"), QStringLiteral("evVidStopped"),
                                            QStringLiteral("sound g1_s11")}))
            << "the close sound is waited for, after the stop";
        EXPECT_EQ(sounds_.windowVisible.last(), true) << "hidden when the sound has ended";
    });
    EXPECT_EQ(media.iCurrentRecord, 2);
    EXPECT_EQ(media.aMedia.size(), 2);
    EXPECT_FLOAT_EQ(position, 7.5f) << "not the end the stop moved the video to";
}

TEST_F(ZoomScreenTest, APictureHandsBackPositionZero)
{
    for (const bool byButton : {true, false}) {
        typeScreen media = list({picture("one")});
        float position = 4.5f;
        zoom(media, position, [&](frmZoomScreen& window) {
            if (byButton)
                click(button(window, "Image_close"));
        });
        EXPECT_EQ(position, 0.0f) << byButton;
    }
}

TEST_F(ZoomScreenTest, TheStartPositionMovesTheVideo)
{
    typeScreen media = list({video()});
    float position = 4.5f;
    zoom(media, position, [&](frmZoomScreen&) {
        EXPECT_TRUE(players_.media.states.back()->calls.contains(QStringLiteral("setPosition 4.5")));
    });
    EXPECT_FLOAT_EQ(position, 4.5f) << "closed otherwise than by its button: the position then";
}

TEST_F(ZoomScreenTest, AWindowIsStartedOnlyOnce)
{
    frmZoomScreen window;
    typeScreen media = list({picture("one")});
    float position = 0;
    window.start(db_, app_, QString(), media, position, kMedia, QString(), QString());
    window.start(db_, app_, QString(), media, position, kMedia, QString(), QString());
    EXPECT_EQ(presenter_.modalCount, 1);
}

TEST_F(ZoomScreenTest, AMissingSkinPictureFailsTheStartWithNothingShown)
{
    QFile::remove(local("data3\\b\\c1_b6_down.kiv"));
    frmZoomScreen window;
    typeScreen media = list({picture("one")});
    float position = 0;
    EXPECT_THROW(window.start(db_, app_, QString(), media, position, kMedia, QString(), QString()), KivError);
    EXPECT_EQ(presenter_.modalCount, 0);
}

TEST_F(ZoomScreenTest, TheDataPathIsTheBaseOfTheMediaFiles)
{
    TestTitle other(tempPath(QStringLiteral("videos")));
    other.writeFile(QStringLiteral("zoom\\vgoal.kiv"), "another video");
    frmZoomScreen window;
    typeScreen media = list({video()});
    float position = 0;
    window.start(db_, app_, other.appPath(), media, position, kMedia, QString(), QString());
    EXPECT_TRUE(players_.media.states.back()->calls.contains(QStringLiteral("open ") + other.appPath() +
                                                             QStringLiteral("zoom/vgoal.kiv")));
}

TEST_F(ZoomScreenTest, StringsZoomsOneVideoWithItsAmbienceAndSwallowsFailures)
{
    TestTitle other(tempPath(QStringLiteral("videos")));
    other.writeFile(QStringLiteral("clips\\vfinal.kiv"), "a video");
    Strings strings;
    strings.start(app_);
    presenter_.onModal = [&](QDialog& dialog) {
        auto& window = dynamic_cast<frmZoomScreen&>(dialog);
        EXPECT_EQ(window.parent(), &strings);
        EXPECT_FALSE(button(window, "Image_left")->isVisible());
        EXPECT_EQ(itemCount(window), QStringLiteral("Item 1 of 1"));
        EXPECT_EQ(child<QLabel>(window, "Label_title")->text(), QString());
        EXPECT_TRUE(players_.media.states.back()->calls.contains(QStringLiteral("open ") + other.appPath() +
                                                                 QStringLiteral("clips/vfinal.kiv")));
        EXPECT_TRUE(players_.media.states.back()->calls.contains(QStringLiteral("setPosition 0")));
        players_.mp().finishLoading(30);
        EXPECT_TRUE(ambience("crowd_play")->playing);
    };
    strings.zoomVideo(QStringLiteral("clips\\"), QStringLiteral("final.kiv"), other.appPath(),
                      QStringLiteral("crowd_play"), QStringLiteral("crowd_rest"));
    EXPECT_EQ(presenter_.modalCount, 1);

    QFile::remove(local("data3\\ax_console_1_video.kiv"));
    strings.zoomVideo(QStringLiteral("clips\\"), QStringLiteral("final.kiv"));
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

} // namespace
} // namespace kiv::test
