#pragma once

#include "../platform/KivExport.h"

#include "GameWindow.h"

#include <QPixmap>
#include <memory>

class QLabel;
class QTimer;

namespace kiv {

class frmGuessWhoPrivate;

class KIVDatabase;
class Recordset;
class StretchedPicture;
class kivScrollbox;

// The guess-who window: a person's picture under a black ellipse that
// shrinks every two seconds, and the names of all the title's people
// beside it. The player double-clicks the person's name: the sooner, the
// more points. A right pick takes the name off the list and shows the next
// person; a wrong pick, or the step after the picture is fully revealed,
// ends the game; a list guessed to its end wins it. The best total is the
// machine setting "GuessWho" under the title key.
class KIV_EXPORT frmGuessWho : public GameWindow {
    Q_OBJECT
public:
    explicit frmGuessWho(QWidget* owner = nullptr);
    ~frmGuessWho() override;

    // Prepare the window on the title's open connection (left open) and
    // show it modally; returns when it is closed. Pictures are found as
    // `pDirectory` + id (four digits) + "1" + picture number (two digits) +
    // `pFileExt` ("ts\p" and ".kiv" give "ts\p0012103.kiv"), on the hard
    // disk or the title's disc; people come from the table `pTable`.
    // KivError when a skin picture cannot be loaded (nothing is shown then).
    void start(KIVDatabase& pDB, const QString& pApppath, const QString& pDirectory, const QString& pFileExt,
               const QString& pTable);

private:
    QString text(const char* id) const;
    void startTick();
    void newGame();
    void nextPicture();
    // Show the picture of the person, or unload when it cannot be found.
    bool showPicture(const QVariant& id, qint32 pictureNumber);
    void revealStep();
    void picked(const QString& key);
    // The game is over: ask the question (the record one when the total
    // beats the high score, which is then stored), then play again or unload.
    void endGame(const char* questionId, const char* recordQuestionId);
    void newGameAndPicture();
    bool hasPeople() const;
    void refreshLines();
    void showWholePicture();

    friend class frmGuessWhoPrivate;
    std::unique_ptr<frmGuessWhoPrivate> const d;
};

} // namespace kiv
