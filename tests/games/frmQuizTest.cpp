#include "games/frmQuiz.h"
#include "common/kivScrollbox_p.h"
#include "games/frmQuiz_p.h"

#include "common/PictureButton.h"
#include "common/frmMsgBox.h"
#include "common/kivRegistry.h"
#include "common/kivScrollbox.h"
#include "common/kivWindows.h"
#include "games/GameTest.h"
#include "platform/KivError.h"

#include <QAccessible>
#include <QLabel>

namespace kiv::test {
namespace {

struct Row {
    int level;
    int id;
    const char* question;
};

class QuizTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        writeGamesSkin();
        title->execute(QStringLiteral("CREATE TABLE quiz (quizlevel INTEGER, questionid INTEGER, question TEXT, "
                                      "\"Right\" TEXT, wrong1 TEXT, wrong2 TEXT)"));
        // Level 1 has three questions (loaded by questionid), level 2 two,
        // level 3 one.
        const Row rows[] = {{1, 2, "Q1b"}, {1, 1, "Q1a"}, {1, 3, "Q1c"}, {2, 1, "Q2a"}, {2, 2, "Q2b"}, {3, 1, "Q3a"}};
        for (const Row& r : rows) {
            const QString q = QLatin1String(r.question);
            title->execute(
                QStringLiteral("INSERT INTO quiz VALUES (?, ?, ?, ?, ?, ?)"),
                {r.level, r.id, q, q + QStringLiteral(" right"), q + QStringLiteral(" w1"), q + QStringLiteral(" w2")});
        }
        const std::pair<const char*, const char*> texts[] = {
            {"ax_frmQuiz_levels", "Levels"},
            {"ax_frmQuiz_reset", "Reset the scores"},
            {"ax_frmQuiz_selectlevel", "Pick a level"},
            {"ax_frmQuiz_level", "Level"},
            {"ax_frmQuiz_highest_level", "Highest level"},
            {"ax_frmQuiz_rightsofarcurrent", "Now %1 right, %2 wrong%3"},
            {"ax_frmQuiz_rightsofar", "Ever %1 right, %2 wrong%3"},
            {"ax_frmQuiz_nolevel", "Locked"},
            {"ax_frmQuiz_changelevel", "Change level?"},
            {"ax_frmQuiz_wrong", "Wrong!"},
            {"ax_frmQuiz_finished", "Finished"},
            {"ax_frmQuiz_congrats", "Congratulations"},
            {"ax_frmQuiz_zero", "Reset?"},
        };
        addTexts(texts);
    }

    // Open the quiz, let `play` drive it, and return when it has closed.
    void play(std::function<void(frmQuiz&)> play)
    {
        KIVDatabase db;
        db.start(app());
        frmQuiz quiz;
        whenShown([&](QDialog&) { play(quiz); });
        quiz.start(db, app());
    }

    static kivScrollbox* levels(frmQuiz& quiz) { return child<kivScrollbox>(quiz, "scroll_level"); }
    static QLabel* line(frmQuiz& quiz, int k)
    {
        return child<QLabel>(quiz, QStringLiteral("Label_answer%1").arg(k).toLatin1().constData());
    }
    // Click the level's row in the list, as the player does.
    static void choose(frmQuiz& quiz, int level)
    {
        kivScrollbox* list = levels(quiz);
        for (int row = 1; row <= list->count(); ++row) {
            if (list->getKeyByID(row).toString() == QString::number(level)) {
                QTest::mouseClick(list, Qt::LeftButton, {}, kivScrollboxPrivate::of(*list).rowRect(row).center());
                return;
            }
        }
        ADD_FAILURE() << "no level " << level;
    }
    // The question picked is `question` of `left`, the right answer on
    // line `right`, the wrong answers swapped or not.
    void script(int question, int left, int right, bool swap)
    {
        random.truncated(question, left);
        random.truncated(right, 3);
        random.truncated(swap ? 1 : 2, 2);
    }
    static bool highlighted(frmQuiz& quiz)
    {
        for (int row = 1; row <= kivScrollboxPrivate::of(*levels(quiz)).rowCount(); ++row) {
            if (kivScrollboxPrivate::of(*levels(quiz)).isHighlighted(row))
                return true;
        }
        return false;
    }
    static void answerRight(frmQuiz& quiz) { click(line(quiz, frmQuizPrivate::of(quiz).rightPosition())); }
    static void answerWrong(frmQuiz& quiz) { click(line(quiz, frmQuizPrivate::of(quiz).rightPosition() % 3 + 1)); }

    QString setting(const char* name) const { return GetUserSetting(QLatin1String(name), kGamesKey); }
    void store(const char* name, const char* value) const
    {
        SaveUserSetting(QLatin1String(name), kGamesKey, QLatin1String(value));
    }
};

TEST_F(QuizTest, OpensOnTheLevelSelectionForAFirstTimePlayer)
{
    play([](frmQuiz& quiz) {
        EXPECT_EQ(quiz.size(), QSize(576, 496));
        EXPECT_EQ(frmQuizPrivate::of(quiz).currentLevel(), 0);
        EXPECT_EQ(frmQuizPrivate::of(quiz).highestLevel(), 1);
        EXPECT_EQ(quiz.caption(QStringLiteral("Label_question")), QStringLiteral("Pick a level"));
        EXPECT_EQ(quiz.caption(QStringLiteral("Label1")), QStringLiteral("Levels"));
        EXPECT_EQ(quiz.caption(QStringLiteral("Label_reset")), QStringLiteral("Reset the scores"));
        // Four lines joined by CR LF; the label breaks at each.
        const QString status =
            QStringLiteral("Level 0\r\nHighest level 0\r\nNow 0 right, 0 wrong\r\nEver 0 right, 0 wrong");
        EXPECT_EQ(quiz.caption(QStringLiteral("Label_highestlevel")), status);
        EXPECT_EQ(child<QLabel>(quiz, "Label_highestlevel")->text(),
                  QString(status).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        kivScrollbox* list = levels(quiz);
        EXPECT_EQ(list->geometry(), QRect(80, 152, 49, 89));
        ASSERT_EQ(list->count(), 3);
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(list->getKeyByID(row).toString(), QString::number(row));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_FALSE(line(quiz, k)->isVisible()) << k;
            EXPECT_EQ(line(quiz, k)->geometry(), QRect(200, 136 + 32 * k, 305, 17));
            EXPECT_EQ(line(quiz, k)->palette().color(QPalette::Window), QColor(0x40, 0x40, 0x40));
        }
        const QLabel* question = child<QLabel>(quiz, "Label_question");
        EXPECT_EQ(question->geometry(), QRect(200, 56, 305, 97));
        EXPECT_EQ(question->font().family(), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(question->font().pointSizeF(), 9.75);
        EXPECT_TRUE(question->font().bold());
        EXPECT_TRUE(child<QLabel>(quiz, "Label_reset")->font().italic());
        const QImage panel = child<QLabel>(quiz, "Label_reset")->grab().toImage();
        EXPECT_EQ(panel.pixel(2, 2), qRgb(0x40, 0x40, 0x40)) << "white on dark grey";
        EXPECT_EQ(quiz.button(QStringLiteral("close"))->pos(), QPoint(486, 421));
        EXPECT_EQ(quiz.button(QStringLiteral("close"))->faceKey(), QStringLiteral("close_up"));
    });
    EXPECT_EQ(presenter_.modalCount, 1);
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(QuizTest, FontsFollowTheScreenScale)
{
    play([](frmQuiz& quiz) {
        EXPECT_NEAR(child<QLabel>(quiz, "Label_question")->font().pointSizeF(), 9.75 * ScreenScale(), 0.01);
        EXPECT_NEAR(child<QLabel>(quiz, "Label_answer1")->font().pointSizeF(), 9 * ScreenScale(), 0.01);
    });
}

TEST_F(QuizTest, PlacesTheWrongAnswersOnTheFreeLinesFromTheTop)
{
    const struct {
        int right;
        bool swap;
        const char* lines[3];
    } cases[] = {
        {1, false, {"Q1b right", "Q1b w1", "Q1b w2"}}, {2, false, {"Q1b w1", "Q1b right", "Q1b w2"}},
        {3, false, {"Q1b w1", "Q1b w2", "Q1b right"}}, {1, true, {"Q1b right", "Q1b w2", "Q1b w1"}},
        {3, true, {"Q1b w2", "Q1b w1", "Q1b right"}},
    };
    for (const auto& c : cases) {
        // Question 2 of level 1 by questionid is "Q1b".
        script(2, 3, c.right, c.swap);
        play([&](frmQuiz& quiz) {
            choose(quiz, 1);
            EXPECT_EQ(frmQuizPrivate::of(quiz).currentLevel(), 1);
            EXPECT_EQ(quiz.caption(QStringLiteral("Label_question")), QStringLiteral("Q1b"));
            EXPECT_EQ(frmQuizPrivate::of(quiz).rightPosition(), c.right);
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(quiz.caption(QStringLiteral("Label_answer%1").arg(k)), QLatin1String(c.lines[k - 1]))
                    << c.right << c.swap << k;
                EXPECT_TRUE(line(quiz, k)->isVisible());
            }
        });
    }
}

TEST_F(QuizTest, AllRightCompletesTheLevelAndUnlocksTheNext)
{
    script(3, 3, 1, false); // Q1c
    script(1, 2, 2, false); // then Q1a of the two left
    script(1, 1, 3, false); // then Q1b
    QStringList asked;
    play([&](frmQuiz& quiz) {
        choose(quiz, 1);
        for (int i = 0; i < 3; ++i) {
            asked.append(quiz.caption(QStringLiteral("Label_question")));
            EXPECT_EQ(frmQuizPrivate::of(quiz).questionsLeft(), 3 - i);
            answerRight(quiz);
        }
        EXPECT_EQ(frmQuizPrivate::of(quiz).currentLevel(), 0);
        EXPECT_EQ(frmQuizPrivate::of(quiz).highestLevel(), 2);
        EXPECT_EQ(quiz.caption(QStringLiteral("Label_question")), QStringLiteral("Pick a level"));
        EXPECT_FALSE(line(quiz, 1)->isVisible());
        EXPECT_EQ(quiz.caption(QStringLiteral("Label_highestlevel")),
                  QStringLiteral("Level 1\r\nHighest level 1\r\nNow 3 right, 0 wrong\r\nEver 3 right, 0 wrong"))
            << "refreshed before the level goes back to 0";
    });
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Q1c"), QStringLiteral("Q1a"), QStringLiteral("Q1b")}));
    EXPECT_EQ(sounds.log, (QStringList{QStringLiteral("play g1_s03"), QStringLiteral("play g1_s03"),
                                       QStringLiteral("play sc7_s02")}));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Finished")});
    EXPECT_EQ(setting("QuizLevel"), QStringLiteral("2"));
    EXPECT_EQ(setting("QuizRight"), QStringLiteral("3"));
    EXPECT_TRUE(setting("QuizWrong").isEmpty());
}

TEST_F(QuizTest, AnswersAreButtonsForTheKeyboardAndScreenReaders)
{
    script(3, 3, 1, false); // Q1c, right on the first line
    script(1, 2, 2, false); // then Q1a, right on the second
    play([&](frmQuiz& quiz) {
        choose(quiz, 1);
        QLabel* first = line(quiz, 1);
        EXPECT_EQ(first->focusPolicy(), Qt::TabFocus);
        QTest::keyClick(first, Qt::Key_Space);
        EXPECT_EQ(frmQuizPrivate::of(quiz).questionsLeft(), 2) << "Space answered the first line, right";

        QAccessibleInterface* third = QAccessible::queryAccessibleInterface(line(quiz, 3));
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->role(), QAccessible::Button);
        EXPECT_EQ(third->text(QAccessible::Name), line(quiz, 3)->text());
        third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(frmQuizPrivate::of(quiz).currentLevel(), 0) << "the third line was wrong";
    });
}

TEST_F(QuizTest, OneWrongAnswerEndsTheAttempt)
{
    store("QuizWrong", "4");
    script(1, 3, 2, false);
    play([&](frmQuiz& quiz) {
        choose(quiz, 1);
        answerWrong(quiz);
        EXPECT_EQ(frmQuizPrivate::of(quiz).currentLevel(), 0);
        EXPECT_EQ(frmQuizPrivate::of(quiz).questionsLeft(), 3) << "the level starts afresh when chosen again";
        EXPECT_FALSE(highlighted(quiz));
    });
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("play sc7_s07")});
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Wrong!")});
    EXPECT_EQ(setting("QuizWrong"), QStringLiteral("5"));
    EXPECT_EQ(setting("QuizLevel"), QString());
}

TEST_F(QuizTest, ALockedLevelIsRefused)
{
    play([&](frmQuiz& quiz) {
        choose(quiz, 3);
        EXPECT_EQ(frmQuizPrivate::of(quiz).currentLevel(), 0);
        EXPECT_FALSE(line(quiz, 1)->isVisible());
        EXPECT_FALSE(highlighted(quiz)) << "no level is highlighted while none is played";
    });
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Locked")});
    EXPECT_EQ(random.draws, 0);
}

TEST_F(QuizTest, ChoosingAnotherLevelWhilePlayingAsksFirst)
{
    store("QuizLevel", "2");
    script(1, 3, 1, false);
    script(2, 2, 1, false);
    answer({MessageAnswer::Cancel, MessageAnswer::Ok});
    play([&](frmQuiz& quiz) {
        choose(quiz, 1);
        choose(quiz, 1); // the level being played: nothing, not even a question
        EXPECT_TRUE(presenter_.messages.isEmpty());
        choose(quiz, 2); // "no"
        EXPECT_EQ(frmQuizPrivate::of(quiz).currentLevel(), 1);
        EXPECT_EQ(levels(quiz)->getSelectedItemKey(), QStringLiteral("1"));
        choose(quiz, 2); // "yes"
        EXPECT_EQ(frmQuizPrivate::of(quiz).currentLevel(), 2);
        EXPECT_EQ(quiz.caption(QStringLiteral("Label_question")), QStringLiteral("Q2b"));
    });
    EXPECT_EQ(messageTexts(), QStringList(2, QStringLiteral("Change level?")));
    ASSERT_EQ(presenter_.messages.size(), 2);
    EXPECT_EQ(presenter_.messages[0].buttons, MessageButtons::OkCancel);
}

TEST_F(QuizTest, TheLastLevelCongratulatesAndUnlocksBeyondTheLevels)
{
    store("QuizLevel", "3");
    script(1, 1, 2, false);
    play([&](frmQuiz& quiz) {
        choose(quiz, 3);
        EXPECT_EQ(frmQuizPrivate::of(quiz).questionsLeft(), 1);
        answerRight(quiz); // the only question: the level ends at once
        EXPECT_EQ(frmQuizPrivate::of(quiz).highestLevel(), 4);
    });
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("play sc7_s02")});
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Congratulations")});
    EXPECT_EQ(setting("QuizLevel"), QStringLiteral("4"));
}

TEST_F(QuizTest, CompletingALowerLevelUnlocksNothing)
{
    store("QuizLevel", "3");
    script(1, 2, 1, false);
    script(1, 1, 1, false);
    play([&](frmQuiz& quiz) {
        choose(quiz, 2);
        answerRight(quiz);
        answerRight(quiz);
        EXPECT_EQ(frmQuizPrivate::of(quiz).highestLevel(), 3);
    });
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Finished")});
    EXPECT_EQ(setting("QuizLevel"), QStringLiteral("3"));
}

TEST_F(QuizTest, ResetAsksAndClearsTheCountsButLetsTheLevelGoOn)
{
    store("QuizLevel", "3");
    store("QuizRight", "12");
    store("QuizWrong", "7");
    script(1, 3, 1, false);
    answer({MessageAnswer::Cancel, MessageAnswer::Ok});
    play([&](frmQuiz& quiz) {
        choose(quiz, 1);
        answerRight(quiz);
        click(child(quiz, "Label_highestlevel")); // "no"
        EXPECT_EQ(setting("QuizRight"), QStringLiteral("13"));
        click(child(quiz, "Label_reset")); // "yes"
        EXPECT_EQ(frmQuizPrivate::of(quiz).highestLevel(), 1);
        EXPECT_EQ(frmQuizPrivate::of(quiz).currentLevel(), 1);
        EXPECT_EQ(frmQuizPrivate::of(quiz).questionsLeft(), 2);
        EXPECT_EQ(quiz.caption(QStringLiteral("Label_highestlevel")),
                  QStringLiteral("Level 1\r\nHighest level 0\r\nNow 0 right, 0 wrong\r\nEver 0 right, 0 wrong"));
    });
    EXPECT_EQ(messageTexts(), QStringList(2, QStringLiteral("Reset?")));
    EXPECT_EQ(setting("QuizLevel"), QStringLiteral("1"));
    EXPECT_EQ(setting("QuizRight"), QString());
    EXPECT_EQ(setting("QuizWrong"), QString());
}

TEST_F(QuizTest, TestingModeMarksTheRightAnswer)
{
    SaveUserSetting(QStringLiteral("Testing"), kGlobalKey, QStringLiteral("Yes"));
    script(1, 3, 3, false);
    play([&](frmQuiz& quiz) {
        choose(quiz, 1);
        EXPECT_EQ(quiz.caption(QStringLiteral("Label_answer3")), QStringLiteral("*Q1a right"));
    });
}

TEST_F(QuizTest, AbsurdStoredValuesNeitherCrashNorWrapRound)
{
    store("QuizLevel", "banana");
    store("QuizRight", "2147483647");
    script(1, 3, 1, false);
    play([&](frmQuiz& quiz) {
        EXPECT_EQ(frmQuizPrivate::of(quiz).highestLevel(), 1);
        choose(quiz, 1);
        answerRight(quiz);
    });
    EXPECT_EQ(setting("QuizRight"), QStringLiteral("2147483647"));
}

TEST_F(QuizTest, ClosePlaysItsSoundThenCloses)
{
    play([&](frmQuiz& quiz) {
        click(quiz.button(QStringLiteral("close")));
        EXPECT_FALSE(quiz.isVisible());
        EXPECT_TRUE(quiz.isUnloaded());
    });
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("sound g1_s11")});
    EXPECT_EQ(sounds.windowVisible, QList<bool>{true});
}

TEST_F(QuizTest, MessagesUseTheTitlesBoxWithTheGamesSounds)
{
    writeDialogSkin(*title);
    QStringList boxes;
    whenShown([&](QDialog& window) {
        if (auto* box = dynamic_cast<frmMsgBox*>(&window)) {
            boxes.append(box->text());
            click(box->button(QStringLiteral("ok")));
            return;
        }
        auto& quiz = dynamic_cast<frmQuiz&>(window);
        choose(quiz, 2);
        click(child(quiz, "Label_reset"));
    });
    KIVDatabase db;
    db.start(app());
    frmQuiz quiz;
    quiz.start(db, app());
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Locked"), QStringLiteral("Reset?")}));
    EXPECT_EQ(sounds.log, (QStringList{QStringLiteral("sound g1_s08"), QStringLiteral("sound g1_s08")}));
}

TEST_F(QuizTest, AMissingSkinPictureFailsTheStart)
{
    QFile::remove(app() + QStringLiteral("data3/b/c7_b1_down.kiv"));
    KIVDatabase db;
    db.start(app());
    frmQuiz quiz;
    try {
        quiz.start(db, app());
        ADD_FAILURE() << "started";
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrFileNotFound);
    }
    EXPECT_EQ(presenter_.modalCount, 0);
}

TEST_F(QuizTest, WithoutAQuizTableTheListStaysEmpty)
{
    title->execute(QStringLiteral("DROP TABLE quiz"));
    play([&](frmQuiz& quiz) {
        EXPECT_EQ(levels(quiz)->count(), 0);
        click(line(quiz, 1)); // hidden, and no level: nothing happens
    });
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_TRUE(presenter_.messages[0].title.startsWith(QStringLiteral("Unexpected Error")));
}

} // namespace
} // namespace kiv::test
