#include "common/kivButton.h"
#include "common/PropertyBag.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestFiles.h"
#include "support/Timers.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace kiv;

namespace {

QByteArray png(QColor colour, QSize size = {57, 57})
{
    return test::pngPicture(size, colour);
}

class ButtonTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        folder = tempPath(QStringLiteral("title")) + QLatin1Char('/');
        QDir().mkpath(folder);
    }

    void writeSkin(const QString& file, QColor colour)
    {
        const QString path = folder + QStringLiteral("data3/b/") + file;
        ASSERT_TRUE(test::writeTestFile(path, png(colour)));
    }

    void writeAllSkins()
    {
        writeSkin(QStringLiteral("up.kiv"), Qt::green);
        writeSkin(QStringLiteral("down.kiv"), Qt::blue);
        writeSkin(QStringLiteral("cover_plate.kiv"), Qt::gray);
        writeSkin(QStringLiteral("no_entry.kiv"), Qt::red);
    }

    // Every skin, a sound at each of the mouse button's down and up, and
    // the events recorded.
    void startWithClickSounds()
    {
        writeAllSkins();
        button.setSfnSoundMouseDown(QStringLiteral("g1_s01"));
        button.setSfnSoundMouseUp(QStringLiteral("g1_s02"));
        button.start(folder);
        record();
    }

    // The events of the button in the order they came.
    void record()
    {
        QStringList* log = &events;
        QObject::connect(&button, &kivButton::evPlaySound, [log](const QString& s) { log->append("sound " + s); });
        QObject::connect(&button, &kivButton::evMouseDown, [log, this] { log->append("down " + button.shownState()); });
        QObject::connect(&button, &kivButton::evMouseUp, [log, this] { log->append("up " + button.shownState()); });
        QObject::connect(&button, &kivButton::evClicked, [log] { log->append("clicked"); });
        QObject::connect(&button, &kivButton::evDoubleClicked, [log] { log->append("double"); });
    }

    QString folder;
    kivButton button;
    QStringList events;
};

TEST_F(ButtonTest, DefaultsArePersistedAndRestored)
{
    MemoryPropertyBag bag;
    button.writeProperties(bag);
    const std::pair<const char*, QVariant> defaults[] = {
        {"Enabled", true},
        {"sfnButtonUp", QStringLiteral("up.kiv")},
        {"sfnButtonDown", QStringLiteral("down.kiv")},
        {"sfnButtonDisabled", QStringLiteral("cover_plate.kiv")},
        {"sfnButtonNoEntry", QStringLiteral("no_entry.kiv")},
        {"sfnSoundMouseDown", QString()},
        {"sfnSoundMouseUp", QString()},
        {"sfnButtonPath", QStringLiteral("data3\\b\\")},
        {"bOptionButton", false},
        {"ButtonShape", QStringLiteral("StandardRound")},
    };
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(bag.readProperty(QString::fromLatin1(name), QStringLiteral("unset")), value) << name;
    EXPECT_EQ(button.size(), QSize(57, 57));

    MemoryPropertyBag screen;
    screen.writeProperty(QStringLiteral("ButtonShape"), QStringLiteral("StandardSquare"));
    screen.writeProperty(QStringLiteral("sfnSoundMouseUp"), QStringLiteral("g1_s08"));
    kivButton restored;
    restored.readProperties(screen);
    EXPECT_EQ(restored.size(), QSize(29, 26));
    EXPECT_EQ(restored.sfnSoundMouseUp(), QStringLiteral("g1_s08"));
    EXPECT_EQ(restored.sfnButtonUp(), QStringLiteral("up.kiv"));

    // A host marks its screen changed through the signal.
    QObject::connect(&restored, &kivButton::propertyChanged,
                     [&screen](const QString& name) { screen.markChanged(name); });
    screen.takeChanged();
    EXPECT_TRUE(restored.setProperty("sfnButtonDown", QStringLiteral("other.kiv")));
    restored.setButtonShape(QStringLiteral("Round"));
    EXPECT_EQ(screen.takeChanged(), (QSet<QString>{"sfnButtonDown", "ButtonShape"}));
    restored.writeProperties(screen);
    EXPECT_EQ(screen.readProperty(QStringLiteral("sfnButtonDown"), {}).toString(), QStringLiteral("other.kiv"));
}

TEST_F(ButtonTest, ShapesSetSizeAndMask)
{
    struct Case {
        const char* shape;
        QSize size;
        QRegion mask;
    };
    const Case cases[] = {
        {"StandardRound", {57, 57}, QRegion(1, 1, 56, 56, QRegion::Ellipse)},
        {"Round", {80, 40}, QRegion(1, 1, 79, 39, QRegion::Ellipse)},
        {"StandardSquare", {29, 26}, QRegion()},
        {"Other", {80, 40}, QRegion()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        button.setButtonShape(QStringLiteral("Other"));
        button.resize(80, 40);
        button.setButtonShape(QString::fromLatin1(c.shape));
        EXPECT_EQ(button.size(), c.size);
        EXPECT_EQ(button.mask(), c.mask);
    }
    // A round button follows its new size.
    button.setButtonShape(QStringLiteral("Round"));
    button.show();
    button.resize(100, 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(button.mask(), QRegion(1, 1, 99, 59, QRegion::Ellipse));
}

// A layout gives each shape its size, as the host's screen would.
TEST_F(ButtonTest, SizeHintsAreTheShapesSizes)
{
    ASSERT_TRUE(test::writeTestFile(folder + QStringLiteral("data3/b/up.kiv"), png(Qt::green, {96, 48})));
    QWidget screen;
    auto* layout = new QHBoxLayout(&screen);
    const std::pair<const char*, QSize> shapes[] = {
        {"StandardRound", {57, 57}}, {"StandardSquare", {29, 26}}, {"Round", {96, 48}}};
    QList<kivButton*> buttons;
    for (const auto& [shape, size] : shapes) {
        auto* shaped = new kivButton(&screen);
        shaped->setButtonShape(QString::fromLatin1(shape));
        shaped->start(folder);
        EXPECT_EQ(shaped->sizeHint(), size) << shape;
        layout->addWidget(shaped);
        buttons.append(shaped);
    }
    screen.resize(60, 20); // far too small: the layout must not squeeze them
    screen.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->size(), shapes[i].second) << shapes[i].first;
}

TEST_F(ButtonTest, StartLoadsEachStateOnce)
{
    writeAllSkins();
    button.start(folder);
    for (const char* state : {"UP", "DOWN", "DISABLED", "NO_ENTRY"})
        EXPECT_TRUE(button.pictures().contains(QString::fromLatin1(state))) << state;
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));

    // A second start keeps the first pictures, whatever the properties say.
    writeSkin(QStringLiteral("blue.kiv"), Qt::yellow);
    button.setSfnButtonUp(QStringLiteral("blue.kiv"));
    button.start(folder);
    EXPECT_EQ(button.pictures().picture(QStringLiteral("UP")).toImage().pixelColor(5, 5), QColor(Qt::green));
}

// Hosts give the title folder with or without its separator at the end.
TEST_F(ButtonTest, AFolderWithoutItsSeparatorWorksAlike)
{
    writeAllSkins();
    QString bare = folder;
    bare.chop(1);
    button.start(bare);
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));
    EXPECT_EQ(button.pictures().picture(QStringLiteral("UP")).toImage().pixelColor(5, 5), QColor(Qt::green));
}

TEST_F(ButtonTest, MissingOrBrokenPicturesGiveBlankFaces)
{
    // Without the released picture nothing at all is loaded.
    writeSkin(QStringLiteral("down.kiv"), Qt::blue);
    button.start(folder);
    EXPECT_FALSE(button.pictures().contains(QStringLiteral("DOWN")));
    EXPECT_EQ(button.shownState(), QString());

    // A picture that does not decode is skipped; the others load.
    kivButton other;
    writeSkin(QStringLiteral("up.kiv"), Qt::green);
    ASSERT_TRUE(test::writeTestFile(folder + QStringLiteral("data3/b/cover_plate.kiv"), "not a picture"));
    other.start(folder);
    EXPECT_TRUE(other.pictures().contains(QStringLiteral("UP")));
    EXPECT_TRUE(other.pictures().contains(QStringLiteral("DOWN")));
    EXPECT_FALSE(other.pictures().contains(QStringLiteral("DISABLED")));
    EXPECT_FALSE(other.pictures().contains(QStringLiteral("NO_ENTRY")));
    other.setButtonEnabled(false);
    EXPECT_EQ(other.shownState(), QString()) << "disabling blanks the face";
    other.setButtonEnabled(true);
    other.showNoEntry();
    EXPECT_EQ(other.shownState(), QStringLiteral("UP")) << "no-entry keeps the face";
}

TEST_F(ButtonTest, ClickRaisesEventsInOrder)
{
    startWithClickSounds();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(28, 28));
    EXPECT_EQ(events.join(u'|'), QStringLiteral("sound g1_s01|down DOWN|sound g1_s02|up DOWN|clicked"));
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));

    events.clear();
    button.setSfnSoundMouseDown(QString());
    // A double click as the platform delivers it: the second press comes as
    // the double click.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(28, 28));
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(28, 28), button.mapToGlobal(QPointF(28, 28)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &second);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(28, 28));
    EXPECT_EQ(events.join(u'|'), QStringLiteral("down DOWN|sound g1_s02|up DOWN|clicked|double|sound g1_s02|up UP"));
}

TEST_F(ButtonTest, DisabledButtonIgnoresTheMouse)
{
    writeAllSkins();
    button.setSfnSoundMouseDown(QStringLiteral("g1_s01"));
    button.start(folder);
    button.setButtonEnabled(false);
    EXPECT_EQ(button.shownState(), QStringLiteral("DISABLED"));
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    record();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(28, 28));
    QTest::mouseDClick(&button, Qt::LeftButton, {}, QPoint(28, 28));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(button.shownState(), QStringLiteral("DISABLED"));
    button.setButtonEnabled(true);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));
}

TEST_F(ButtonTest, EnabledIsTheWidgetsOwnState)
{
    // Screen code generated from a .ui file writes "Enabled" with
    // QWidget::setEnabled; it acts as the control's own setter.
    writeAllSkins();
    button.start(folder);
    QSignalSpy changed(&button, &kivButton::propertyChanged);
    button.setEnabled(false);
    EXPECT_FALSE(button.Enabled());
    EXPECT_EQ(button.shownState(), QStringLiteral("DISABLED"));
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Enabled"));
    button.setEnabled(true);
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));

    // A disabled parent leaves it as it is; the button's own changes still
    // show while the parent is disabled.
    QWidget screen;
    button.setParent(&screen);
    screen.setEnabled(false);
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));
    button.setButtonEnabled(false);
    EXPECT_EQ(button.shownState(), QStringLiteral("DISABLED"));
    button.setButtonEnabled(true);
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));
    EXPECT_TRUE(button.Enabled());
    button.setParent(nullptr);
}

TEST_F(ButtonTest, OptionButtonStaysDownUntilReleased)
{
    writeAllSkins();
    button.setBOptionButton(true);
    button.start(folder);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(28, 28));
    EXPECT_TRUE(button.bOptiondown());
    EXPECT_EQ(button.shownState(), QStringLiteral("DOWN"));

    button.setButtonEnabled(false);
    EXPECT_EQ(button.shownState(), QStringLiteral("DISABLED"));
    button.setButtonEnabled(true);
    EXPECT_EQ(button.shownState(), QStringLiteral("DOWN"));

    button.releaseOptionButton();
    EXPECT_FALSE(button.bOptiondown());
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));
    button.releaseOptionButton();
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));

    button.setOptionButton();
    EXPECT_TRUE(button.bOptiondown());
    EXPECT_EQ(button.shownState(), QStringLiteral("DOWN"));

    // Outside option-button mode both do nothing.
    kivButton plain;
    plain.start(folder);
    plain.setOptionButton();
    EXPECT_FALSE(plain.bOptiondown());
    EXPECT_EQ(plain.shownState(), QStringLiteral("UP"));
}

TEST_F(ButtonTest, NoEntryFlashesThenReturnsToUp)
{
    writeAllSkins();
    button.start(folder);
    button.showNoEntry();
    EXPECT_EQ(button.shownState(), QStringLiteral("NO_ENTRY"));
    QTimer& flash = test::namedTimer(button, "Timer_noEntry");
    EXPECT_TRUE(flash.isActive());
    EXPECT_TRUE(flash.isSingleShot());
    EXPECT_EQ(flash.interval(), 800);
    test::fireTimer(button, "Timer_noEntry");
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));
    EXPECT_FALSE(button.isShowingNoEntry());
    EXPECT_FALSE(flash.isActive());

    // While pressed, the sign lasts until the mouse-button up.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(28, 28));
    button.showNoEntry();
    EXPECT_FALSE(flash.isActive());
    EXPECT_EQ(button.shownState(), QStringLiteral("NO_ENTRY"));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(28, 28));
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));
    EXPECT_FALSE(button.isShowingNoEntry());
}

TEST_F(ButtonTest, DisablingDuringAPressEndsIt)
{
    writeAllSkins();
    button.start(folder);
    // A host that disables the button as soon as it is pressed.
    QObject::connect(&button, &kivButton::evMouseDown, &button, [this] { button.setButtonEnabled(false); });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(28, 28));
    EXPECT_EQ(button.shownState(), QStringLiteral("DISABLED"));
    button.setButtonEnabled(true);
    button.showNoEntry();
    EXPECT_TRUE(test::namedTimer(button, "Timer_noEntry").isActive()) << "no press is under way";
}

TEST_F(ButtonTest, NoEntryShownDuringAnOptionPressEndsAfterTheMouseUp)
{
    writeAllSkins();
    button.setBOptionButton(true);
    button.start(folder);
    // A host refuses the option at evMouseDown.
    QObject::connect(&button, &kivButton::evMouseDown, &button, &kivButton::showNoEntry);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(28, 28));
    EXPECT_EQ(button.shownState(), QStringLiteral("NO_ENTRY"));
    ASSERT_TRUE(test::namedTimer(button, "Timer_noEntry").isActive()) << "the sign must not stay for good";
    test::fireTimer(button, "Timer_noEntry");
    EXPECT_EQ(button.shownState(), QStringLiteral("UP"));
    EXPECT_FALSE(button.isShowingNoEntry());
}

TEST_F(ButtonTest, SpaceAndEnterActAsTheMouseDoes)
{
    startWithClickSounds();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(28, 28));
    const QString byMouse = events.join(u'|');
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        events.clear();
        QTest::keyClick(&button, key);
        EXPECT_EQ(events.join(u'|'), byMouse) << key;
        EXPECT_EQ(button.shownState(), QStringLiteral("UP")) << key;
    }

    // Space held shows the pressed picture until it is let go; its
    // repeats press nothing more.
    events.clear();
    QTest::keyPress(&button, Qt::Key_Space);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&button, &repeat);
    EXPECT_EQ(button.shownState(), QStringLiteral("DOWN"));
    QTest::keyRelease(&button, Qt::Key_Space);
    EXPECT_EQ(events.join(u'|'), byMouse);

    // A disabled button takes no key.
    events.clear();
    button.setButtonEnabled(false);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ButtonTest, OptionButtonAndNoEntryByKeyboard)
{
    writeAllSkins();
    button.setBOptionButton(true);
    button.start(folder);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_TRUE(button.bOptiondown());
    EXPECT_EQ(button.shownState(), QStringLiteral("DOWN"));
    button.releaseOptionButton();

    // A host refusing the press shows the sign, which ends as after a mouse up.
    QObject::connect(&button, &kivButton::evMouseDown, &button, &kivButton::showNoEntry);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(button.shownState(), QStringLiteral("NO_ENTRY"));
    EXPECT_TRUE(test::namedTimer(button, "Timer_noEntry").isActive());
}

TEST_F(ButtonTest, TabReachesButtonsInOrderAndTheMouseTakesNoFocus)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    kivButton* buttons[] = {new kivButton, new kivButton, new kivButton};
    for (kivButton* b : buttons)
        layout->addWidget(b);
    buttons[1]->setButtonEnabled(false);
    window.show();
    QApplication::setActiveWindow(&window);
    buttons[0]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(buttons[0]->hasFocus());
    QTest::keyClick(buttons[0], Qt::Key_Tab);
    EXPECT_TRUE(buttons[2]->hasFocus()) << "a disabled button is passed over";
    QTest::keyClick(buttons[2], Qt::Key_Backtab);
    EXPECT_TRUE(buttons[0]->hasFocus());
    QTest::mouseClick(buttons[2], Qt::LeftButton, {}, QPoint(28, 28));
    EXPECT_TRUE(buttons[0]->hasFocus());
}

TEST_F(ButtonTest, FocusMarkFollowsTheShape)
{
    writeSkin(QStringLiteral("up.kiv"), Qt::green);
    QWidget window;
    auto* focusable = new kivButton(&window);
    focusable->start(folder);
    window.show();
    QApplication::setActiveWindow(&window);
    focusable->clearFocus();
    const QImage unfocused = focusable->grab().toImage();
    focusable->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusable->hasFocus());
    // Points in the control's own pixels, on a screen of any scale.
    const auto same = [&](const QImage& shown, QPoint at) {
        at *= shown.devicePixelRatio();
        return shown.pixelColor(at) == unfocused.pixelColor(at);
    };
    EXPECT_TRUE(same(focusable->grab().toImage(), {3, 28})) << "no mark while the keyboard has not moved the focus";
    window.setAttribute(Qt::WA_KeyboardFocusChange); // as Tab sets it
    const QImage focused = focusable->grab().toImage();
    // The ring lies inside the oval: the middle and the corners keep the
    // face, the oval's edge on the left changes.
    EXPECT_TRUE(same(focused, {28, 28}));
    EXPECT_TRUE(same(focused, {1, 1}));
    EXPECT_FALSE(same(focused, {3, 28}));
}

TEST_F(ButtonTest, HigherResolutionSkinsAreUsedOnScaledScreens)
{
    writeSkin(QStringLiteral("up.kiv"), Qt::green);
    writeSkin(QStringLiteral("down.kiv"), Qt::green);
    const QString folderB = folder + QStringLiteral("data3/b/");
    ASSERT_TRUE(test::writeTestFile(folderB + QStringLiteral("up@2x.kiv"), png(Qt::blue, {114, 114})));
    // Not twice the size: left alone.
    ASSERT_TRUE(test::writeTestFile(folderB + QStringLiteral("down@2x.kiv"), png(Qt::blue, {100, 100})));
    button.start(folder);
    const QPixmap up = button.pictures().picture(QStringLiteral("UP"));
    const QPixmap down = button.pictures().picture(QStringLiteral("DOWN"));
    EXPECT_EQ(up.deviceIndependentSize().toSize(), QSize(57, 57));
    EXPECT_EQ(down.deviceIndependentSize().toSize(), QSize(57, 57));
    EXPECT_EQ(down.toImage().pixelColor(5, 5), QColor(Qt::green));
    if (qApp->devicePixelRatio() > 1.0) {
        EXPECT_EQ(up.devicePixelRatio(), 2.0);
        EXPECT_EQ(up.toImage().pixelColor(5, 5), QColor(Qt::blue));
    } else {
        EXPECT_EQ(up.toImage().pixelColor(5, 5), QColor(Qt::green)) << "a screen at scale 1 keeps the normal skin";
    }
}

} // namespace
