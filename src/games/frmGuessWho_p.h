#pragma once

// The private part of frmGuessWho, for the library and its tests only.
#include "games/frmGuessWho.h"

namespace kiv {

class frmGuessWhoPrivate {
public:
    static frmGuessWhoPrivate& of(frmGuessWho& control) { return *control.d; }
    static const frmGuessWhoPrivate& of(const frmGuessWho& control) { return *control.d; }

    // The state of play, for the tests that drive the window: the key
    // (id) of the person shown, the points a right pick now earns, the
    // total of this game, the pictures shown in it and the reveal stage.
    QString currentPersonKey() const { return currentKey_; }
    qint32 pointsOnOffer() const { return pointsOnOffer_; }
    qint32 total() const { return total_; }
    qint32 turnCount() const { return turn_; }
    qint16 revealStage() const { return stage_; }

    KIVDatabase* db_ = nullptr;
    QString directory_;
    QString extension_;
    std::unique_ptr<Recordset> people_;
    QString pointsText_;
    QString roundText_;
    QString scoreText_;
    QString highScoreLineText_;
    QString titleKey_;
    QString highScore_;
    QString currentKey_;
    qint32 turn_ = 0;
    qint32 pointsOnOffer_ = 10;
    qint32 total_ = 0;
    qint16 stage_ = 0;
    bool startShown_ = false;
    QPixmap source_; // "sourcepic": the loaded picture at its own size

    StretchedPicture* picture_;
    QWidget* cover_;
    kivScrollbox* names_;
    QLabel* score_;
    QLabel* round_;
    QLabel* highScoreLine_;
    QTimer* startTimer_;
    QTimer* revealTimer_;
};

} // namespace kiv
