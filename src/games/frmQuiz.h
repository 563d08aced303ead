#pragma once

#include "../platform/KivExport.h"

#include "GameWindow.h"

#include <QList>
#include <array>
#include <memory>

class QLabel;

namespace kiv {

class frmQuizPrivate;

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

private:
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

    friend class frmQuizPrivate;
    std::unique_ptr<frmQuizPrivate> const d;
};

} // namespace kiv
