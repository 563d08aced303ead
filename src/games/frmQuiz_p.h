#pragma once

// The private part of frmQuiz, for the library and its tests only.
#include "games/frmQuiz.h"

namespace kiv {

class frmQuizPrivate {
public:
    static frmQuizPrivate& of(frmQuiz& control) { return *control.d; }
    static const frmQuizPrivate& of(const frmQuiz& control) { return *control.d; }

    // The state of play, for the tests that drive the window: the
    // level being played (0 while a level is chosen), the highest unlocked
    // level, the questions of the level not yet answered, and the answer
    // line (1 to 3) that holds the right answer.
    qint16 currentLevel() const { return currentLevel_; }
    qint32 highestLevel() const { return highestLevel_; }
    qsizetype questionsLeft() const { return questions_.size(); }
    qint16 rightPosition() const { return rightPosition_; }

    struct Question {
        QString question;
        QString right;
        QString wrong1;
        QString wrong2;
    };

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
