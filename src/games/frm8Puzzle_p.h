#pragma once

// The private part of frm8Puzzle, for the library and its tests only.
#include "games/frm8Puzzle.h"

namespace kiv {

class frm8PuzzlePrivate {
public:
    static frm8PuzzlePrivate& of(frm8Puzzle& control) { return *control.d; }
    static const frm8PuzzlePrivate& of(const frm8Puzzle& control) { return *control.d; }

    // The state of play, for the tests that drive the window: whether
    // a game runs, its seconds so far, the hole's position (0 while the
    // whole picture shows), and the piece at each position (element p - 1
    // for position p, row by row from the top left).
    bool isPlaying() const;
    qint32 elapsedSeconds() const { return elapsed_; }
    int hole() const { return hole_; }
    const QVector<int>& board() const { return board_; }

    KIVDatabase* db_ = nullptr;
    QString titleKey_;
    int n_ = 0;
    QString timeText_;
    QString secondsText_;
    QVector<QPixmap> cells_; // cell k at k - 1, row by row
    QVector<int> board_;
    QList<PuzzlePiece*> pieces_; // the control of position p at p - 1
    int hole_ = 0;
    qint32 elapsed_ = 0;

    QLabel* fastest_;
    QLabel* clock_;
    QTimer* clockTimer_;
};

} // namespace kiv
