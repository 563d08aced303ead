#pragma once

#include "../platform/KivExport.h"

#include "GameWindow.h"

#include <QList>
#include <array>

class QLabel;

namespace kiv {

class KIVDatabase;
class kivScrollbox;

// The quiz: the player picks a level from a short list and answers its
// questions in random order, each with its right answer and two wrong ones
// on three lines in random places. Every question of a level answered right
// in one go completes it and unlocks the next; one wrong answer ends the
// attempt. The highest unlocked level and the all-time counts of right and
// wrong answers are the player's settings ("QuizLevel", "QuizRight",
// "QuizWrong" under the title key), kept from run to run until reset.
class KIV_EXPORT frmQuiz : public GameWindow {
    Q_OBJECT
public:
    explicit frmQuiz(QWidget* owner = nullptr);
    ~frmQuiz() override;

    // Prepare the window on the title's open connection, which it uses for
    // every query and text and leaves open, and show it modally; returns
    // when the window is closed. KivError when a skin picture cannot be
    // loaded (nothing is shown then).
    void start(KIVDatabase& pDB, const QString& pApppath);

    // The state of play, for hosts and tests that drive the window: the
    // level being played (0 while a level is chosen), the highest unlocked
    // level, the questions of the level not yet answered, and the answer
    // line (1 to 3) that holds the right answer.
    qint16 currentLevel() const { return currentLevel_; }
    qint32 highestLevel() const { return highestLevel_; }
    qsizetype questionsLeft() const { return questions_.size(); }
    qint16 rightPosition() const { return rightPosition_; }

private:
    struct Question {
        QString question;
        QString right;
        QString wrong1;
        QString wrong2;
    };

    QString text(const char* id) const;
    void showLevelSelection();
    void refreshStatus();
    void levelChosen(const QString& key);
    // Whether the chosen level replaces the one being played (asking
    // first when one is); nothing changes otherwise.
    bool mayChangeTo(qint16 level);
    void loadQuestions();
    void askQuestion();
    void answerClicked(int line);
    void rightAnswer();
    void wrongAnswer();
    void countAnswer(bool right);
    void reset();

    KIVDatabase* db_ = nullptr;
    QString titleKey_;
    qint32 highestLevel_ = 0;
    qint16 currentLevel_ = 0;
    QList<Question> questions_; // the not yet answered questions, the current one at currentQuestion_ - 1
    qint16 currentQuestion_ = 0;
    qint16 rightPosition_ = 1;
    qint32 currentRight_ = 0;
    qint32 currentWrong_ = 0;

    kivScrollbox* levels_;
    QLabel* levelsCaption_;
    QLabel* question_;
    std::array<QLabel*, 3> answers_;
    QLabel* status_;
    QLabel* reset_;
};

} // namespace kiv
