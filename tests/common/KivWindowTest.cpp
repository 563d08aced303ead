#include "common/KivWindow.h"
#include "common/PictureButton.h"
#include "common/kivWindows.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace kiv;

namespace {

class SampleWindow : public KivWindow {
public:
    explicit SampleWindow(const QString& appPath) : KivWindow({394, 171}, 30, Placement::CentredOnScreen)
    {
        setAppPath(appPath);
        loadBackground(QStringLiteral("data3\\ax_console_12_noname.kiv"));
        loadImage(QStringLiteral("ok_up"), QStringLiteral("data3\\b\\c12_b2_up.kiv"));
        loadImage(QStringLiteral("ok_down"), QStringLiteral("data3\\b\\c12_b2_down.kiv"));
        ok = addButton(QStringLiteral("ok"), {328, 81}, QStringLiteral("g1_s08"));
        ok->showUp();
        label = addLabel({32, 32, 305, 40}, QStringLiteral("Arial"), 9.75, true, Qt::white);
    }
    // A second button, for closing: "close" or "cancel".
    PictureButton* addClosing(const QString& role)
    {
        loadImage(role + QStringLiteral("_up"), QStringLiteral("data3\\b\\c12_b2_up.kiv"));
        PictureButton* closing = addButton(role, {270, 108}, QString());
        closing->showUp();
        return closing;
    }
    PictureButton* ok;
    QLabel* label;
};

class WindowTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<test::TestTitle>(tempPath(QStringLiteral("title")));
        title->writeFile(QStringLiteral("data3\\ax_console_12_noname.kiv"), test::pngPicture({394, 171}, Qt::darkBlue));
        title->writeFile(QStringLiteral("data3\\b\\c12_b2_up.kiv"), test::pngPicture({40, 30}, Qt::green));
        title->writeFile(QStringLiteral("data3\\b\\c12_b2_down.kiv"), test::pngPicture({40, 30}, Qt::red));
    }
    std::unique_ptr<test::TestTitle> title;
    test::RecordedButtonSounds sounds;
    QStringList& log = sounds.log;
    std::function<void()>& whilePlaying = sounds.whilePlaying;
};

TEST_F(WindowTest, FollowsTheWindowConventions)
{
    SampleWindow w(title->appPath());
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::Tool) << "no task bar entry";
    EXPECT_EQ(w.size(), QSize(394, 171));
    EXPECT_FALSE(w.mask().contains(QPoint(0, 0)));
    EXPECT_EQ(w.ok->faceKey(), QStringLiteral("ok_up"));
    EXPECT_EQ(w.ok->size(), QSize(40, 30));
    EXPECT_EQ(w.ok->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), 9.75 * ScreenScale());
}

TEST_F(WindowTest, ButtonShowsPressedPictureThenPlaysItsSoundAndActs)
{
    SampleWindow w(title->appPath());
    QObject::connect(w.ok, &PictureButton::clicked, [&] { log.append(QStringLiteral("acted")); });
    w.show();
    QTest::mousePress(w.ok, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(w.ok->faceKey(), QStringLiteral("ok_down"));
    QTest::mouseRelease(w.ok, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(w.ok->faceKey(), QStringLiteral("ok_up"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("sound g1_s08"), QStringLiteral("acted")}));
    QTest::mousePress(w.ok, Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(w.ok->faceKey(), QStringLiteral("ok_up")) << "only the left button presses";
    w.ok->setFace(QStringLiteral("ok_up"), false);
    QTest::mouseClick(w.ok, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(log.size(), 2) << "an inactive button ignores the mouse";
}

TEST_F(WindowTest, ButtonsTakeTheFocusByTabAndClickOnSpaceOrEnter)
{
    SampleWindow w(title->appPath());
    PictureButton* cancel = w.addClosing(QStringLiteral("cancel"));
    QStringList acted;
    QObject::connect(w.ok, &PictureButton::clicked, [&] { acted.append(QStringLiteral("ok")); });
    QObject::connect(cancel, &PictureButton::clicked, [&] { acted.append(QStringLiteral("cancel")); });
    w.show();
    QApplication::setActiveWindow(&w);
    w.ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.ok, Qt::Key_Space);
    QTest::keyClick(w.ok, Qt::Key_Tab);
    ASSERT_TRUE(cancel->hasFocus());
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(acted, (QStringList{QStringLiteral("ok"), QStringLiteral("cancel")}));
    EXPECT_EQ(log, QStringList{QStringLiteral("sound g1_s08")}) << "the key plays the button's sound";

    // An inactive button leaves the tab chain and takes no key.
    cancel->setFace(QStringLiteral("ok_up"), false);
    EXPECT_FALSE(cancel->hasFocus());
    EXPECT_EQ(cancel->focusPolicy(), Qt::NoFocus);
    cancel->click();
    EXPECT_EQ(acted.size(), 2);
}

TEST_F(WindowTest, EscapeClicksTheCloseOrElseTheCancelButton)
{
    for (const QString& role : {QStringLiteral("close"), QStringLiteral("cancel")}) {
        SampleWindow w(title->appPath());
        PictureButton* closing = w.addClosing(role);
        int clicks = 0;
        QObject::connect(closing, &PictureButton::clicked, [&] { ++clicks; });
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(clicks, 1) << qPrintable(role);
        closing->setFace(QStringLiteral("ok_up"), false);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(clicks, 1) << "an inactive button is not clicked";
    }
    SampleWindow without(title->appPath());
    int okClicks = 0;
    QObject::connect(without.ok, &PictureButton::clicked, [&] { ++okClicks; });
    QTest::keyClick(&without, Qt::Key_Escape);
    EXPECT_EQ(okClicks, 0) << "Escape is no OK";
}

TEST_F(WindowTest, AButtonReportsItsPressAndReleaseWhereverTheMouseIsLetGo)
{
    SampleWindow w(title->appPath());
    for (const auto& [signal, name] :
         {std::pair{&PictureButton::pressed, "pressed"}, std::pair{&PictureButton::released, "released"},
          std::pair{&PictureButton::clicked, "clicked"}})
        QObject::connect(w.ok, signal, [&, name = name] { log.append(QLatin1String(name)); });
    w.show();
    QTest::mousePress(w.ok, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(log, QStringList{QStringLiteral("pressed")});
    QTest::mouseRelease(w.ok, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(log, (QStringList{"pressed", "released", "sound g1_s08", "clicked"}));
    log.clear();
    QTest::mousePress(w.ok, Qt::LeftButton, {}, {5, 5});
    QTest::mouseRelease(w.ok, Qt::LeftButton, {}, {200, 200});
    EXPECT_EQ(log, (QStringList{"pressed", "released"})) << "let go elsewhere: no click";

    // A button whose picture shows a state keeps it through the press.
    log.clear();
    w.ok->setPressLook(false);
    w.ok->setFace(QStringLiteral("ok_down"), true);
    QTest::mousePress(w.ok, Qt::LeftButton, {}, {5, 5});
    QTest::mouseRelease(w.ok, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(w.ok->faceKey(), QStringLiteral("ok_down"));
    EXPECT_EQ(log, (QStringList{"pressed", "released", "sound g1_s08", "clicked"}));
}

TEST_F(WindowTest, WindowClosedDuringTheClickSoundDoesNotAct)
{
    auto* w = new SampleWindow(title->appPath());
    QObject::connect(w->ok, &PictureButton::clicked, [&] { log.append(QStringLiteral("acted")); });
    w->show();
    whilePlaying = [&] { delete w; }; // the host closes the screen meanwhile
    QPointer<PictureButton> ok = w->ok;
    QTest::mousePress(ok, Qt::LeftButton, {}, {5, 5});
    QTest::mouseRelease(ok, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(ok.isNull());
    EXPECT_EQ(log, QStringList{QStringLiteral("sound g1_s08")});
}

TEST_F(WindowTest, OnlyTheLeftButtonOnTheBackgroundDrags)
{
    SampleWindow w(title->appPath());
    w.move(100, 100);
    w.show();
    const QPoint start = w.pos();
    QTest::mousePress(&w, Qt::RightButton, {}, {200, 150});
    QTest::mouseMove(&w, {260, 160});
    QTest::mouseRelease(&w, Qt::RightButton, {}, {260, 160});
    EXPECT_EQ(w.pos(), start);
    QTest::mousePress(w.label, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(w.label, {60, 25});
    QTest::mouseRelease(w.label, Qt::LeftButton, {}, {60, 25});
    EXPECT_EQ(w.pos(), start) << "a press on a label does not drag";
    QTest::mousePress(&w, Qt::LeftButton, {}, {200, 150});
    QTest::mouseMove(&w, {230, 170});
    QTest::mouseRelease(&w, Qt::LeftButton, {}, {230, 170});
    EXPECT_EQ(w.pos(), start + QPoint(30, 20)) << "the background drags";
}

TEST_F(WindowTest, MissingSkinPictureFailsTheStart)
{
    QFile::remove(title->appPath() + QStringLiteral("data3/b/c12_b2_down.kiv"));
    EXPECT_THROW(SampleWindow{title->appPath()}, KivError);
    title->writeFile(QStringLiteral("data3\\b\\c12_b2_down.kiv"), "not a picture");
    EXPECT_THROW(SampleWindow{title->appPath()}, KivError);
}

TEST_F(WindowTest, PicturesAreStoredOncePerKey)
{
    ImageStore store;
    EXPECT_TRUE(store.load(QStringLiteral("k"), title->appPath() + QStringLiteral("data3\\b\\c12_b2_up.kiv")));
    EXPECT_FALSE(store.load(QStringLiteral("k"), title->appPath() + QStringLiteral("data3\\b\\c12_b2_down.kiv")));
    EXPECT_EQ(store.picture(QStringLiteral("k")).toImage().pixelColor(0, 0), QColor(Qt::green));
}

// A picture stored by its file is read when it is first asked for: a file
// gone by then is a picture never stored, and a file that is there then is
// the picture, whatever stood there before.
TEST_F(WindowTest, PicturesStoredByFileAreReadWhenFirstAskedFor)
{
    const QString up = title->appPath() + QStringLiteral("data3\\b\\c12_b2_up.kiv");
    const QString down = title->appPath() + QStringLiteral("data3\\b\\c12_b2_down.kiv");
    const QString gone = title->appPath() + QStringLiteral("data3\\b\\gone.kiv");
    ASSERT_TRUE(QFile::copy(title->appPath() + QStringLiteral("data3/b/c12_b2_down.kiv"),
                            title->appPath() + QStringLiteral("data3/b/gone.kiv")));
    ImageStore store;
    EXPECT_TRUE(store.loadWhenNeeded(QStringLiteral("later"), down));
    EXPECT_TRUE(store.loadWhenNeeded(QStringLiteral("gone"), gone));
    EXPECT_FALSE(store.loadWhenNeeded(QStringLiteral("later"), up)) << "the key is taken";
    EXPECT_FALSE(store.load(QStringLiteral("later"), up));
    EXPECT_FALSE(store.add(QStringLiteral("later"), QPixmap()));
    ASSERT_TRUE(QFile::remove(title->appPath() + QStringLiteral("data3/b/gone.kiv")));
    ASSERT_TRUE(QFile::remove(title->appPath() + QStringLiteral("data3/b/c12_b2_down.kiv")));
    ASSERT_TRUE(QFile::copy(title->appPath() + QStringLiteral("data3/b/c12_b2_up.kiv"),
                            title->appPath() + QStringLiteral("data3/b/c12_b2_down.kiv")));
    EXPECT_FALSE(store.contains(QStringLiteral("gone")));
    EXPECT_TRUE(store.picture(QStringLiteral("gone")).isNull());
    EXPECT_TRUE(store.contains(QStringLiteral("later")));
    EXPECT_EQ(store.picture(QStringLiteral("later")).toImage().pixelColor(0, 0), QColor(Qt::green));
    store.clear();
    EXPECT_FALSE(store.contains(QStringLiteral("later")));
}

TEST_F(WindowTest, ShowModalGoesThroughThePresenter)
{
    SampleWindow w(title->appPath());
    bool visibleWhileModal = false;
    presenter_.onModal = [&](QDialog& d) { visibleWhileModal = d.isVisible(); };
    w.showModal();
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_TRUE(visibleWhileModal);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
