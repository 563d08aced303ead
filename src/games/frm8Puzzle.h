#pragma once

#include "../platform/KivExport.h"

#include "GameWindow.h"

#include <QList>
#include <QPixmap>
#include <QVector>
#include <memory>

class QLabel;
class QTimer;

namespace kiv {

class frm8PuzzlePrivate;

class KIVDatabase;
class PuzzlePiece;

// The sliding picture puzzle: a picture cut into n x n pieces, one of
// which becomes the hole; the player slides pieces into the hole until the
// picture is whole again, against a clock in whole seconds. The fastest
// time of each grid size is the machine setting "8Puzzle<n>" under the
// title key. Clicking the whole picture starts a game: the hole is made at
// the bottom right and shuffled by legal slides only, so every game can be
// solved.
class KIV_EXPORT frm8Puzzle : public GameWindow {
    Q_OBJECT
public:
    // Grid sizes the puzzle plays. A game's shuffle makes n^7 attempts, so
    // much larger grids would not start in any time a player would wait.
    static constexpr qint16 kSmallestSize = 2;
    static constexpr qint16 kLargestSize = 10;

    explicit frm8Puzzle(QWidget* owner = nullptr);
    ~frm8Puzzle() override;

    // Prepare the window on the title's open connection (left open) with
    // the picture `pImage` (relative to the title folder) cut into `pSize`
    // x `pSize` pieces, and show it modally; returns when it is closed. A
    // picture that cannot be loaded or cut, or a size outside the grid
    // sizes, is reported as an unexpected error ("8Puzzle") and nothing is
    // shown. KivError when a skin picture cannot be loaded.
    void start(KIVDatabase& pDB, const QString& pApppath, const QString& pImage, qint16 pSize);

protected:
    // While a game runs, an arrow slides the piece on that side of the hole
    // into it (Up moves the piece below the hole up); before, Space starts
    // the game as a click on the board does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString text(const char* id) const;
    void cutPicture(const QPixmap& picture);
    void buildBoard();
    void pieceClicked(int position);
    void startGame();
    void move(int position);
    // Swap the pieces of two positions, one of them the hole.
    void swapWithHole(int position);
    void showPiece(int position);
    bool adjacent(int p, int q) const;
    bool solved() const;
    void finishGame();
    void clockTick();
    void refreshFastestTime();
    QString settingName() const;

    friend class frm8PuzzlePrivate;
    std::unique_ptr<frm8PuzzlePrivate> const d;
};

} // namespace kiv
