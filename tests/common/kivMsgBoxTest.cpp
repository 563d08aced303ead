#include "common/kivMsgBox.h"
#include "common/PictureButton.h"
#include "common/Strings.h"
#include "common/frmGuideJump.h"
#include "common/frmMsgBox.h"
#include "common/kivRegistry.h"
#include "common/kivWindows.h"
#include "platform/KivError.h"
#include "support/DialogTest.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace kiv;
using test::DialogTest;
using test::kKey;

namespace {

TEST_F(DialogTest, MessageBoxWithoutChoiceShowsTheBlankPlaceAndOnlyOkOrEscapeCloses)
{
    bool stillOpenAfterBlankClick = false;
    answerWith([&](KivWindow& w) {
        PictureButton* cancel = w.button(QStringLiteral("cancel"));
        EXPECT_EQ(cancel->faceKey(), QStringLiteral("blank"));
        EXPECT_EQ(cancel->pos(), QPoint(270, 108));
        EXPECT_EQ(w.button(QStringLiteral("ok"))->pos(), QPoint(328, 81));
        click(cancel);
        stillOpenAfterBlankClick = w.isVisible();
        EXPECT_EQ(cancel->faceKey(), QStringLiteral("blank")) << "the blank place has no pressed picture";
        // Escape closes the box as its one answer, OK, does.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_TRUE(ShowMessageBox(app(), QStringLiteral("Hello <b>fans</b>"), false, QStringLiteral("g1_s08"),
                               QStringLiteral("g1_s09")));
    EXPECT_TRUE(stillOpenAfterBlankClick);
    EXPECT_EQ(shownTexts, QStringList{QStringLiteral("Hello <b>fans</b>")});
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("sound g1_s08")});
    EXPECT_EQ(sounds.windowVisible, QList<bool>{true}) << "the sound plays before the box closes";
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(DialogTest, MessageBoxFindsItsSkinInAFolderGivenWithoutItsSeparator)
{
    answerWith([&](KivWindow& w) { click(w.button(QStringLiteral("ok"))); });
    EXPECT_TRUE(ShowMessageBox(app().chopped(1), QStringLiteral("Hello"), false, QString(), QString()));
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_TRUE(presenter_.messages.isEmpty()) << "no plain box for a skin that was not found";
}

TEST_F(DialogTest, MessageBoxWithChoiceAnswersByButtonAndKey)
{
    const struct {
        const char* name;
        std::function<void(KivWindow&)> act;
        bool answer;
        const char* sound;
    } cases[] = {
        {"OK button", [](KivWindow& w) { click(w.button(QStringLiteral("ok"))); }, true, "sound g1_s08"},
        {"cancel button", [](KivWindow& w) { click(w.button(QStringLiteral("cancel"))); }, false, "sound g1_s09"},
        {"Enter", [](KivWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }, true, "sound g1_s08"},
        {"Escape", [](KivWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false, "sound g1_s09"},
        {"closed without an answer", [](KivWindow& w) { w.hide(); }, false, nullptr},
    };
    for (const auto& c : cases) {
        sounds.log.clear();
        answerWith([&](KivWindow& w) {
            EXPECT_EQ(w.button(QStringLiteral("cancel"))->faceKey(), QStringLiteral("cancel_up"));
            c.act(w);
        });
        EXPECT_EQ(
            ShowMessageBox(app(), QStringLiteral("Sure?"), true, QStringLiteral("g1_s08"), QStringLiteral("g1_s09")),
            c.answer)
            << c.name;
        EXPECT_EQ(sounds.log, c.sound ? QStringList{QString::fromLatin1(c.sound)} : QStringList()) << c.name;
    }
}

TEST_F(DialogTest, MessageBoxWithoutSoundNamesPlaysNothing)
{
    answerWith([](KivWindow& w) { click(w.button(QStringLiteral("cancel"))); });
    EXPECT_FALSE(ShowMessageBox(app(), QStringLiteral("Sure?"), true, QString(), QString()));
    EXPECT_TRUE(sounds.log.isEmpty());
}

TEST_F(DialogTest, MessageBoxFollowsTheWindowLayout)
{
    frmMsgBox box;
    answerWith([](KivWindow& w) {
        EXPECT_EQ(w.size(), QSize(394, 171));
        EXPECT_FALSE(w.mask().contains(QPoint(1, 1))) << "rounded corners";
        auto* label = w.findChild<QLabel*>(QStringLiteral("Label_text"));
        EXPECT_EQ(label->geometry(), QRect(32, 32, 305, 90));
        EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
        EXPECT_TRUE(label->font().bold());
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9.75 * ScreenScale());
        click(w.button(QStringLiteral("ok")));
    });
    EXPECT_TRUE(box.start(app(), QStringLiteral("Text"), true));
}

TEST_F(DialogTest, MessageBoxDragsByItsBackgroundOnly)
{
    answerWith([](KivWindow& w) {
        w.move(100, 100);
        const QPoint start = w.pos();
        auto* label = w.findChild<QLabel*>(QStringLiteral("Label_text"));
        QTest::mousePress(label, Qt::LeftButton, {}, {5, 5});
        QTest::mouseMove(label, {60, 25});
        QTest::mouseRelease(label, Qt::LeftButton, {}, {60, 25});
        EXPECT_EQ(w.pos(), start) << "a press on the text does not drag";
        QTest::mousePress(&w, Qt::LeftButton, {}, {10, 150});
        QTest::mouseMove(&w, {40, 160});
        QTest::mouseRelease(&w, Qt::LeftButton, {}, {40, 160});
        EXPECT_EQ(w.pos(), start + QPoint(30, 10));
        click(w.button(QStringLiteral("ok")));
    });
    ShowMessageBox(app(), QStringLiteral("Drag me"), false, QString(), QString());
}

TEST_F(DialogTest, MessageBoxWithABrokenSkinFallsBackToAPlainBox)
{
    QFile::remove(app() + QStringLiteral("data3/b/c12_b4_closed.kiv"));
    presenter_.answers = {MessageAnswer::Cancel, MessageAnswer::Ok};
    EXPECT_FALSE(ShowMessageBox(app(), QStringLiteral("Insert disc 2"), true, QStringLiteral("g1_s08"),
                                QStringLiteral("g1_s09")));
    EXPECT_TRUE(ShowMessageBox(app(), QStringLiteral("No drive"), false, QString(), QString()));
    EXPECT_EQ(presenter_.modalCount, 0);
    ASSERT_EQ(presenter_.messages.size(), 2);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Insert disc 2"));
    EXPECT_EQ(presenter_.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(presenter_.messages[1].buttons, MessageButtons::Ok);
}

// A host may close the screen that owns an open dialog (from a timer, say):
// the dialog goes with its owner, and the call returns without an answer.
TEST_F(DialogTest, OwnerClosedWhileADialogIsOpenEndsItWithoutAnAnswer)
{
    auto* screen = new QWidget;
    screen->show();
    QApplication::setActiveWindow(screen);
    // The owner is the caller's window, never whichever window is active.
    answerWith([&](KivWindow& w) { EXPECT_EQ(w.parentWidget(), nullptr); });
    EXPECT_FALSE(ShowMessageBox(app(), QStringLiteral("Sure?"), true, QString(), QString()));
    answerWith([&](KivWindow& w) {
        EXPECT_EQ(w.parentWidget(), screen);
        delete screen;
    });
    EXPECT_FALSE(ShowMessageBox(app(), QStringLiteral("Sure?"), true, QString(), QString(), screen));
    screen = new QWidget;
    auto* strings = new Strings(screen);
    EXPECT_FALSE(strings->goGuide(app(), 2));
    EXPECT_EQ(presenter_.modalCount, 3);
}

TEST_F(DialogTest, StringsMessageBoxUsesTheLibrarySounds)
{
    Strings strings;
    answerWith([](KivWindow& w) {
        EXPECT_FALSE(w.button(QStringLiteral("cancel"))->isActive());
        click(w.button(QStringLiteral("ok")));
    });
    EXPECT_TRUE(strings.messageBox(app(), QStringLiteral("Saved"), false));
    answerWith([](KivWindow& w) { click(w.button(QStringLiteral("cancel"))); });
    EXPECT_FALSE(strings.messageBox(app(), QStringLiteral("Quit?"), true));
    EXPECT_EQ(sounds.log, (QStringList{QStringLiteral("sound g1_s08"), QStringLiteral("sound g1_s09")}));
}

TEST_F(DialogTest, AddonCheckReadsTheInstallersSettingOrTellsTheUser)
{
    const QString addonKey = QStringLiteral("Software\\Orvane Darive\\Add-on %1");
    title->addText(QStringLiteral("addon_missing"), QStringLiteral("Please install the add-on disc first."));
    Strings strings;
    answerWith([](KivWindow& w) {
        EXPECT_FALSE(w.button(QStringLiteral("cancel"))->isActive()) << "no choice is offered";
        click(w.button(QStringLiteral("ok")));
    });
    EXPECT_FALSE(
        strings.checkAddonInstalled(app(), addonKey, QStringLiteral("Folder"), QStringLiteral("addon_missing")));
    EXPECT_EQ(shownTexts, QStringList{QStringLiteral("Please install the add-on disc first.")});
    EXPECT_EQ(strings.appPath(), app()) << "the check starts the control";
    SaveMachineSetting(QStringLiteral("Folder"), addonKey, QStringLiteral("/opt/addon/"));
    EXPECT_TRUE(strings.checkAddonInstalled(app(), addonKey, QStringLiteral("Folder"), QStringLiteral("addon_missing")))
        << "the key path is used as it is, placeholder and all";
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("sound g1_s08")});
}

} // namespace
