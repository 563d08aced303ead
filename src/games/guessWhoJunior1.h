#pragma once

#include "../platform/KivExport.h"

#include "../common/KIVDatabase.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>

class QTimer;

namespace kiv {

class guessWhoJunior1Private;

class Recordset;

// The rules of the junior guess-who game for a host screen that draws
// everything itself. Each turn the engine picks a person not yet asked in
// this game from the table `2`, hands the host the person's picture (from
// `2media`) and three names, one right and two wrong, in random order, and
// counts 30 seconds down. The host reports the answer the player chose; the
// engine scores it, starts the next turn or ends the game, and keeps the
// best run of right answers as the machine setting "Guessjunior" under the
// title key.
//
// Some rules look odd but are the game's own: a countdown that runs out
// does not end the game; the countdown restarts after a wrong answer
// although the game is over; and the last right answer of a game treats
// the three answers differently (see guessA).
class KIV_EXPORT guessWhoJunior1 : public QWidget {
    Q_OBJECT
public:
    // Results of guessA, guessB and guessC.
    enum Result : qint32 {
        Wrong = 0,           // the game is over, no new high score
        RightNextTurn = 1,   // the next turn has started (getaperson raised)
        RightLastPerson = 2, // every person answered: the game is over, no new high score
        NewHighScore = 3,    // the game is over with a new high score
        NoGame = 100000,     // no game is running; nothing happened
    };

    explicit guessWhoJunior1(QWidget* parent = nullptr);
    // Stores a score above the high score (a game left unfinished).
    ~guessWhoJunior1() override;

    // start() with the folder of the last start.
    void startgame();
    // The stored high score text (empty when none).
    QVariant gethiscore() const;
    // Right answers in a row in the current game.
    qint32 getscore() const;
    // The player chose the first, second or third answer of the turn. On
    // the last person's right answer the countdown is set back to 30 and
    // then A restarts it and ticks once at once, B leaves it stopped, and C
    // ticks once without restarting it.
    qint32 guessA();
    qint32 guessB();
    qint32 guessC();
    // Open the title's data afresh and start a game unless one is running.
    // A table of fewer than three different names gives no game: there
    // would be no two wrong names to offer.
    void start(const QString& appPath);
    // Start the next turn (the engine does it itself after a right answer).
    // Nothing happens when everybody has been asked or without a game's data.
    void GetPerson();

    // Whether a game is running, and the seconds left in the turn.
    bool isRunning() const;
    qint32 timeLeft() const;

signals:
    // The countdown of the turn reached 0; the game goes on.
    void timeout();
    // A turn began: the answers in display order and the full local path of
    // the person's picture ("" when the person has no picture).
    void getaperson(const QString& pAnswerA, const QString& pAnswerB, const QString& pAnswerC, const QString& pPath);
    // The seconds left: every second while the countdown runs, and at once
    // when a turn restarts it.
    void timetick(qint32 lTime);

private:
    // The rows of a table, or nullptr (reported) when it lacks a column.
    std::unique_ptr<Recordset> openTable(const QString& table, const QStringList& columns);
    void readPeople();
    qint32 guess(qint32 position);
    void countdownStep();
    void restartCountdown();
    // A person's place in the list from a draw: 1 to the list's size.
    qint32 drawIndex() const;
    bool everybodyAsked() const;
    // Store the score when it beats the stored high score; true if it did.
    bool storeIfHighScore();

    friend class guessWhoJunior1Private;
    std::unique_ptr<guessWhoJunior1Private> const d;
};

} // namespace kiv
