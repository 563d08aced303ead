#include "common/frmGuideJump.h"
#include "common/PictureButton.h"
#include "common/Strings.h"
#include "common/frmMsgBox.h"
#include "common/kivMsgBox.h"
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

class GuideJumpTest : public DialogTest {
protected:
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
    EXPECT_TRUE(yes.bGuide());
    answerWith([](KivWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    frmGuideJump no;
    no.start(app(), 2);
    EXPECT_FALSE(no.bGuide());
    EXPECT_EQ(shownTexts, QStringList(2, QStringLiteral("Go to the guide?")));
    EXPECT_EQ(sounds.log, (QStringList{QStringLiteral("sound g1_s08"), QStringLiteral("sound g1_s09")}));
    EXPECT_EQ(sounds.windowVisible, (QList<bool>{true, true}));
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
    EXPECT_FALSE(strings.goGuide(app(), 3));
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_TRUE(strings.goGuide(app(), 4));
    EXPECT_TRUE(strings.goGuide(app(), 10));
    EXPECT_EQ(presenter_.modalCount, 3);
    for (qint16 invalid : {0, 11, -1}) {
        try {
            strings.goGuide(app(), invalid);
            ADD_FAILURE() << invalid;
        } catch (const KivError& error) {
            EXPECT_EQ(error.number(), ErrSubscriptOutOfRange);
        }
    }
    EXPECT_EQ(presenter_.modalCount, 3);
}

TEST_F(GuideJumpTest, BrokenSkinReportsAndDoesNotOfferTheGuide)
{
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
    title->execute(QStringLiteral("DELETE FROM data"));
    answerWith([](KivWindow& w) {
        click(checkBox(w));
        click(w.button(QStringLiteral("ok")));
    });
    frmGuideJump prompt;
    prompt.start(app(), 7);
    EXPECT_TRUE(prompt.bGuide());
    EXPECT_EQ(shownTexts, QStringList{QString()});
    EXPECT_EQ(presenter_.messages.size(), 3) << "registrypath and both texts";
    EXPECT_EQ(GetUserSetting(QStringLiteral("GuideJump7"), QString()), QStringLiteral("False"));
}

} // namespace
