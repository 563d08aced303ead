/*
 * Drives the library's modal windows, the message box and the question about going to the guide,
 * on a temporary title with its own skin and texts. A test first installs a handler with
 * answerWith and then makes the blocking call; the handler runs while the window is open, checks
 * it and clicks or types, and the call returns with the answer. Afterwards the test looks at what
 * was recorded: texts shown, sounds played, windows opened, plain messages and stored settings.
 * The handler has to be in place before the call, and it stays in place for later calls until
 * another replaces it.
 */
#include "common/PictureButton.h"
#include "common/Strings.h"
#include "common/frmGuideJump.h"
#include "common/frmMsgBox.h"
#include "common/kivMsgBox.h"
#include "common/kivRegistry.h"
#include "common/kivWindows.h"
#include "platform/KivError.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace kiv;

namespace {

// SetUp puts this path into the title's data as registrypath, and stored() reads below the same
// path, so the two have to stay equal.
const QString kKey = QStringLiteral("Software\\Orvane Darive\\Test Title");

class DialogTest : public test::KivTest {
protected:
    void SetUp() override
    {
        // The base fixture is prepared first, before the title's folder is requested from it.
        KivTest::SetUp();
        title = std::make_unique<test::TestTitle>(tempPath(QStringLiteral("title")));
        test::writeDialogSkin(*title);
        title->addData(QStringLiteral("registrypath"), kKey);
        title->addText(QStringLiteral("ax_frm_GuideJump_text"), QStringLiteral("Go to the guide?"));
        title->addText(QStringLiteral("ax_frm_GuideJump_check"), QStringLiteral("Do not ask again"));
    }

    QString app() const { return title->appPath(); }

    // Static, so the handlers can call it without capturing the fixture. It clicks at (5, 5)
    // inside the widget rather than at its centre.
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, {5, 5}); }

    // Answer each modal window with `act`, after recording what it showed.
    void answerWith(std::function<void(KivWindow&)> act)
    {
        // The handler keeps its own copy of act, since it runs after answerWith has returned.
        // Whatever act itself captures by reference must still exist when the window opens.
        presenter_.onModal = [this, act](QDialog& d) {
            // A cast to a reference throws if the dialog is not a KivWindow, so a wrong kind of
            // window fails the test.
            auto& window = dynamic_cast<KivWindow&>(d);
            // The text is recorded before act runs, because act may close the window or even
            // delete it.
            if (auto* label = window.findChild<QLabel*>(QStringLiteral("Label_text")))
                shownTexts.append(label->text());
            act(window);
        };
    }

    std::unique_ptr<test::TestTitle> title;
    test::RecordedButtonSounds sounds;
    // Gets one entry for each modal window that has a Label_text, so its length also tells how
    // often such a window was shown.
    QStringList shownTexts;
};

TEST_F(DialogTest, MessageBoxWithoutChoiceShowsTheBlankPlaceAndOnlyOkCloses)
{
    // Filled in by the handler and checked after the call, when the window is gone.
    bool stillOpenAfterBlankClick = false;
    answerWith([&](KivWindow& w) {
        PictureButton* cancel = w.button(QStringLiteral("cancel"));
        EXPECT_EQ(cancel->faceKey(), QStringLiteral("blank"));
        EXPECT_EQ(cancel->pos(), QPoint(270, 108));
        EXPECT_EQ(w.button(QStringLiteral("ok"))->pos(), QPoint(328, 81));
        click(cancel);
        QTest::keyClick(&w, Qt::Key_Escape);
        // Read after both the click on the blank place and Escape, so one check covers the two
        // ways that must not close the box.
        stillOpenAfterBlankClick = w.isVisible();
        EXPECT_EQ(cancel->faceKey(), QStringLiteral("blank")) << "the blank place has no pressed picture";
        click(w.button(QStringLiteral("ok")));
    });
    EXPECT_TRUE(ShowMessageBox(app(), QStringLiteral("Hello <b>fans</b>"), false, QStringLiteral("g1_s08"),
                               QStringLiteral("g1_s09")));
    EXPECT_TRUE(stillOpenAfterBlankClick);
    EXPECT_EQ(shownTexts, QStringList{QStringLiteral("Hello <b>fans</b>")});
    // One entry only: neither the blank place nor Escape played the cancel sound g1_s09.
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("sound g1_s08")});
    EXPECT_EQ(sounds.windowVisible, QList<bool>{true}) << "the sound plays before the box closes";
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(DialogTest, MessageBoxWithChoiceAnswersByButtonAndKey)
{
    const struct {
        const char* name;
        std::function<void(KivWindow&)> act;
        bool answer;
        // Null where no sound may be heard. Hiding the window counts as no answer: the result is
        // false, as with cancel, but without the cancel sound.
        const char* sound;
    } cases[] = {
        {"OK button", [](KivWindow& w) { click(w.button(QStringLiteral("ok"))); }, true, "sound g1_s08"},
        {"cancel button", [](KivWindow& w) { click(w.button(QStringLiteral("cancel"))); }, false, "sound g1_s09"},
        {"Enter", [](KivWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }, true, "sound g1_s08"},
        {"Escape", [](KivWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false, "sound g1_s09"},
        {"closed without an answer", [](KivWindow& w) { w.hide(); }, false, nullptr},
    };
    for (const auto& c : cases) {
        // The recorder belongs to the fixture and would otherwise carry the sounds of one case
        // into the next.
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
    // Empty sound names silence the box without changing the answer: cancel still gives false.
    EXPECT_FALSE(ShowMessageBox(app(), QStringLiteral("Sure?"), true, QString(), QString()));
    EXPECT_TRUE(sounds.log.isEmpty());
}

TEST_F(DialogTest, MessageBoxFollowsTheWindowLayout)
{
    frmMsgBox box;
    answerWith([](KivWindow& w) {
        EXPECT_EQ(w.size(), QSize(394, 171));
        // The pixel at (1, 1) lies outside the window's mask, as it is cut away by the round
        // corner.
        EXPECT_FALSE(w.mask().contains(QPoint(1, 1))) << "rounded corners";
        auto* label = w.findChild<QLabel*>(QStringLiteral("Label_text"));
        EXPECT_EQ(label->geometry(), QRect(32, 32, 305, 90));
        EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
        EXPECT_TRUE(label->font().bold());
        // The font follows the screen scale while the window and label are checked at fixed pixel
        // sizes. At a scale of 1.25 the expected size is 9.75 * 1.25 = 12.1875 points.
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
        // If the text did drag, going from (5, 5) to (60, 25) would shift the window by (55, 20).
        QTest::mousePress(label, Qt::LeftButton, {}, {5, 5});
        QTest::mouseMove(label, {60, 25});
        QTest::mouseRelease(label, Qt::LeftButton, {}, {60, 25});
        EXPECT_EQ(w.pos(), start) << "a press on the text does not drag";
        // The point (10, 150) is left of and below the label, which starts at x = 32 and ends
        // above y = 122, so the press lands on the window itself.
        QTest::mousePress(&w, Qt::LeftButton, {}, {10, 150});
        // Positions are relative to the window, so moving from (10, 150) to (40, 160) shifts it by
        // (30, 10). The release must not shift it again.
        QTest::mouseMove(&w, {40, 160});
        QTest::mouseRelease(&w, Qt::LeftButton, {}, {40, 160});
        EXPECT_EQ(w.pos(), start + QPoint(30, 10));
        click(w.button(QStringLiteral("ok")));
    });
    ShowMessageBox(app(), QStringLiteral("Drag me"), false, QString(), QString());
}

TEST_F(DialogTest, MessageBoxWithABrokenSkinFallsBackToAPlainBox)
{
    // One missing picture is enough to keep the skinned box from opening, which is why modalCount
    // stays 0 and the text goes to the presenter as a plain message.
    QFile::remove(app() + QStringLiteral("data3/b/c12_b4_closed.kiv"));
    // Used up in order: Cancel answers the first call and gives false, Ok answers the second and
    // gives true.
    presenter_.answers = {MessageAnswer::Cancel, MessageAnswer::Ok};
    EXPECT_FALSE(ShowMessageBox(app(), QStringLiteral("Insert disc 2"), true, QStringLiteral("g1_s08"),
                                QStringLiteral("g1_s09")));
    EXPECT_TRUE(ShowMessageBox(app(), QStringLiteral("No drive"), false, QString(), QString()));
    EXPECT_EQ(presenter_.modalCount, 0);
    ASSERT_EQ(presenter_.messages.size(), 2);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Insert disc 2"));
    // The choice flag survives the fallback: true asks for OK and Cancel, false for OK alone.
    EXPECT_EQ(presenter_.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(presenter_.messages[1].buttons, MessageButtons::Ok);
}

// A host may close the screen that owns an open dialog (from a timer, say):
// the dialog goes with its owner, and the call returns without an answer.
TEST_F(DialogTest, OwnerClosedWhileADialogIsOpenEndsItWithoutAnAnswer)
{
    // Held by a raw pointer because the handler deletes it while the dialog is still open; a smart
    // pointer would delete it a second time.
    auto* screen = new QWidget;
    screen->show();
    // The first call is given no parent, so the active window is what the dialog takes as its
    // owner.
    QApplication::setActiveWindow(screen);
    answerWith([&](KivWindow& w) {
        EXPECT_EQ(w.parentWidget(), screen);
        // The dialog is a child of the screen and is destroyed with it, so w must not be touched
        // after this.
        delete screen;
    });
    EXPECT_FALSE(ShowMessageBox(app(), QStringLiteral("Sure?"), true, QString(), QString()));
    // The handler captured the variable by reference, so it checks and deletes this new screen
    // during the second call.
    screen = new QWidget;
    // A child of the screen, so this control is destroyed in the middle of its own goGuide call,
    // which still has to return false. The pointer is dead afterwards.
    auto* strings = new Strings(screen);
    EXPECT_FALSE(strings->goGuide(app(), 2));
    EXPECT_EQ(presenter_.modalCount, 2);
}

TEST_F(DialogTest, StringsMessageBoxUsesTheLibrarySounds)
{
    Strings strings;
    answerWith([](KivWindow& w) {
        // Without a choice the cancel button still exists but is not active.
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
    // The %1 is part of the key and is not filled in; saving and checking both use the text
    // exactly as written here.
    const QString addonKey = QStringLiteral("Software\\Orvane Darive\\Add-on %1");
    title->addText(QStringLiteral("addon_missing"), QStringLiteral("Please install the add-on disc first."));
    Strings strings;
    answerWith([](KivWindow& w) {
        EXPECT_FALSE(w.button(QStringLiteral("cancel"))->isActive()) << "no choice is offered";
        click(w.button(QStringLiteral("ok")));
    });
    // Nothing is stored yet, so the check shows the text found under addon_missing and returns
    // false, even though OK was pressed.
    EXPECT_FALSE(
        strings.checkAddonInstalled(app(), addonKey, QStringLiteral("Folder"), QStringLiteral("addon_missing")));
    EXPECT_EQ(shownTexts, QStringList{QStringLiteral("Please install the add-on disc first.")});
    EXPECT_EQ(strings.appPath(), app()) << "the check starts the control";
    SaveMachineSetting(QStringLiteral("Folder"), addonKey, QStringLiteral("/opt/addon/"));
    EXPECT_TRUE(strings.checkAddonInstalled(app(), addonKey, QStringLiteral("Folder"), QStringLiteral("addon_missing")))
        << "the key path is used as it is, placeholder and all";
    // Still the one window from the first check: with the setting found, the second shows nothing.
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("sound g1_s08")});
}

class GuideJumpTest : public DialogTest {
protected:
    // Reads the choice kept for one console; the name carries the number, as in GuideJump7 for
    // console 7. An empty result means that nothing was stored.
    QString stored(int console) const
    {
        return GetUserSetting(NumberedName(QStringLiteral("GuideJump"), console), kKey);
    }
    static QWidget* checkBox(KivWindow& w) { return w.findChild<QWidget*>(QStringLiteral("Image_check")); }
};

TEST_F(GuideJumpTest, ShowsTheQuestionAndAnswers)
{
    answerWith([](KivWindow& w) {
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label_check"))->text(), QStringLiteral("Do not ask again"));
        EXPECT_EQ(checkBox(w)->pos(), QPoint(37, 104));
        EXPECT_FALSE(dynamic_cast<frmGuideJump&>(w).isChecked());
        click(w.button(QStringLiteral("ok")));
    });
    frmGuideJump yes;
    yes.start(app(), 2);
    // start() does not hand back the answer here; it is read from bGuide() once the window has
    // closed.
    EXPECT_TRUE(yes.bGuide());
    answerWith([](KivWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    frmGuideJump no;
    no.start(app(), 2);
    EXPECT_FALSE(no.bGuide());
    EXPECT_EQ(shownTexts, QStringList(2, QStringLiteral("Go to the guide?")));
    EXPECT_EQ(sounds.log, (QStringList{QStringLiteral("sound g1_s08"), QStringLiteral("sound g1_s09")}));
    EXPECT_EQ(sounds.windowVisible, (QList<bool>{true, true}));
    // Neither answer is remembered while the box is unticked.
    EXPECT_TRUE(stored(2).isEmpty());
}

TEST_F(GuideJumpTest, TickedAndCancelledSwitchesThePromptOffForGood)
{
    answerWith([](KivWindow& w) {
        click(checkBox(w));
        EXPECT_TRUE(dynamic_cast<frmGuideJump&>(w).isChecked());
        click(w.button(QStringLiteral("cancel")));
    });
    {
        Strings strings;
        EXPECT_FALSE(strings.goGuide(app(), 5));
    }
    EXPECT_EQ(stored(5), QStringLiteral("False"));
    Strings nextRun;
    EXPECT_FALSE(nextRun.goGuide(app(), 5));
    EXPECT_EQ(presenter_.modalCount, 1) << "no window once switched off";
}

TEST_F(GuideJumpTest, TickingTwiceStoresNothing)
{
    answerWith([](KivWindow& w) {
        click(checkBox(w));
        click(checkBox(w));
        // The second click takes the tick back, so OK answers yes and nothing is written for
        // console 1.
        EXPECT_FALSE(dynamic_cast<frmGuideJump&>(w).isChecked());
        click(w.button(QStringLiteral("ok")));
    });
    Strings strings;
    EXPECT_TRUE(strings.goGuide(app(), 1));
    EXPECT_TRUE(stored(1).isEmpty());
}

TEST_F(GuideJumpTest, AsksOncePerConsolePerControl)
{
    answerWith([](KivWindow& w) { click(w.button(QStringLiteral("ok"))); });
    Strings strings;
    EXPECT_TRUE(strings.goGuide(app(), 3));
    // False although the first answer was yes: a repeated question for the same console is not
    // shown and counts as no.
    EXPECT_FALSE(strings.goGuide(app(), 3));
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_TRUE(strings.goGuide(app(), 4));
    // Consoles are counted separately, and 10 is the highest valid number. With 3 and 4 that makes
    // three windows.
    EXPECT_TRUE(strings.goGuide(app(), 10));
    EXPECT_EQ(presenter_.modalCount, 3);
    // Valid numbers run from 1 to 10; these are the neighbours on both sides and a negative one.
    // Each has to throw before a window opens, so the count stays at 3.
    for (qint16 invalid : {0, 11, -1}) {
        try {
            strings.goGuide(app(), invalid);
            // Reached only if the call did not throw.
            ADD_FAILURE() << invalid;
        } catch (const KivError& error) {
            EXPECT_EQ(error.number(), ErrSubscriptOutOfRange);
        }
    }
    EXPECT_EQ(presenter_.modalCount, 3);
}

TEST_F(GuideJumpTest, BrokenSkinReportsAndDoesNotOfferTheGuide)
{
    // With this picture gone the question cannot be shown. The error is caught and reported as a
    // message, and the caller just gets false.
    QFile::remove(app() + QStringLiteral("data3/b/c12_b3_up.kiv"));
    Strings strings;
    EXPECT_FALSE(strings.goGuide(app(), 6));
    EXPECT_EQ(presenter_.modalCount, 0);
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_TRUE(presenter_.messages[0].title.startsWith(QStringLiteral("Unexpected Error 53")))
        << presenter_.messages[0].title.toStdString();
}

TEST_F(GuideJumpTest, MissingTextsAndKeyAreReportedAndTheQuestionStillAsked)
{
    title->execute(QStringLiteral("DELETE FROM strings"));
    // This removes registrypath as well, so the prompt has no key from the title under which to
    // store the choice.
    title->execute(QStringLiteral("DELETE FROM data"));
    answerWith([](KivWindow& w) {
        click(checkBox(w));
        click(w.button(QStringLiteral("ok")));
    });
    frmGuideJump prompt;
    prompt.start(app(), 7);
    EXPECT_TRUE(prompt.bGuide());
    // A list with one empty text, not an empty list: the window did open, with nothing in its
    // label.
    EXPECT_EQ(shownTexts, QStringList{QString()});
    EXPECT_EQ(presenter_.messages.size(), 3) << "registrypath and both texts";
    // The box was ticked and OK pressed, so the answer is yes this time while False is stored for
    // the next.
    EXPECT_EQ(GetUserSetting(QStringLiteral("GuideJump7"), QString()), QStringLiteral("False"));
}

} // namespace
