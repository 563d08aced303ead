// The games: the games launcher with the picture of the current game
// (the title's "data3\icp_<id>.kiv"), previous, next and play; the quiz,
// the guess-who game, the sliding puzzle in three sizes and the picture
// gallery, each in a window of its own; and the junior guess-who engine,
// played on the screen itself. Without a display each game is played a
// little before its window's picture is taken, so that the pictures show
// the games in play.
#include "host/PlayFirst.h"
#include "host/ScreenWalk.h"
#include "host/TitleScreen.h"
#include "host/screens/Screens.h"
#include "ui_games.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/kivScrollbox.h>
#include <KIVCommon2/games/frm8Puzzle.h>
#include <KIVCommon2/games/frmGuessWho.h>
#include <KIVCommon2/games/frmKIVPictures.h>
#include <KIVCommon2/games/frmQuiz.h>
#include <KIVCommon2/platform/KivError.h>

#include <QDir>
#include <QTimer>

namespace kiv::sample {
namespace {

// A tick of a window's timer, as if its time had come.
void tick(QDialog& window, const char* timer, int times = 1)
{
    if (auto* found = window.findChild<QTimer*>(QLatin1String(timer))) {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(found, "timeout");
    }
}

void playQuiz(QDialog& window, const std::function<void()>& picture)
{
    auto& quiz = static_cast<frmQuiz&>(window);
    if (auto* levels = quiz.findChild<kivScrollbox*>(QStringLiteral("scroll_level")))
        levels->highLightItem(1, true);
    picture();
}

void playGuessWho(QDialog& window, const std::function<void()>& picture)
{
    auto& game = static_cast<frmGuessWho&>(window);
    tick(game, "Timer_start");
    // One name picked at once, then the next picture half revealed.
    if (auto* names = game.findChild<kivScrollbox*>(QStringLiteral("Scrollbox")))
        emit names->CloseClicked(names->getKeyByID(1).toString());
    tick(game, "Timer_remove_square", 3);
    picture();
}

void playPuzzle(QDialog& window, const std::function<void()>& picture)
{
    click(window.findChild<QWidget*>(QStringLiteral("Image_piece1"))); // the shuffle
    tick(window, "Timer_clock", 17);
    picture();
}

void playGallery(QDialog& window, const std::function<void()>& picture)
{
    auto& gallery = static_cast<frmKIVPictures&>(window);
    do
        picture();
    while (gallery.showNextPic());
}

class GamesScreen : public TitleScreen {
public:
    GamesScreen(const QString& appPath, QWidget* parent) : TitleScreen(QStringLiteral("games"), appPath, parent)
    {
        ui_.setupUi(this);
        finishSetup(*ui_.Strings_texts);
        games* launcher = ui_.games_launcher;
        launcher->start2(appPath, false);
        showGame();
        act(ui_.pushButton_prevGame, &QPushButton::clicked, [this] { step(false); });
        act(ui_.pushButton_nextGame, &QPushButton::clicked, [this] { step(true); });
        act(ui_.pushButton_playGame, &QPushButton::clicked, [launcher] { launcher->showGame(); });

        addGame(ui_.pushButton_quiz, playQuiz, [this](KIVDatabase& db) {
            frmQuiz window(this);
            window.start(db, this->appPath());
        });
        addGame(ui_.pushButton_guessWho, playGuessWho, [this](KIVDatabase& db) {
            frmGuessWho window(this);
            window.start(db, this->appPath(), QStringLiteral("ts\\p"), QStringLiteral(".kiv"),
                         QStringLiteral("person"));
        });
        const std::pair<QPushButton*, qint16> puzzles[] = {
            {ui_.pushButton_puzzle3, 3}, {ui_.pushButton_puzzle4, 4}, {ui_.pushButton_puzzle5, 5}};
        for (const auto& [button, size] : puzzles) {
            addGame(button, playPuzzle, [this, size = size](KIVDatabase& db) {
                frm8Puzzle window(this);
                window.start(db, this->appPath(), QStringLiteral("data3\\puzzle.kiv"), size);
            });
        }
        addGame(ui_.pushButton_gallery, playGallery, [this](KIVDatabase&) {
            frmKIVPictures window(this);
            window.start(this->appPath());
            window.showPics(galleryPictures(), 1);
        });
        startJunior();
    }

private:
    using Open = std::function<void(KIVDatabase& db)>;

    void step(bool forwards)
    {
        QString key = ui_.games_launcher->getGameImage();
        forwards ? ui_.games_launcher->moveNextGame(key) : ui_.games_launcher->movePrevGame(key);
        showGame();
    }

    void showGame()
    {
        ui_.label_gamePicture->setPixmap(QPixmap(appPath() + QStringLiteral("data3/") +
                                                 ui_.games_launcher->getGameImage() + QStringLiteral(".kiv")));
    }

    void addGame(QPushButton* button, Play play, Open open)
    {
        connect(button, &QPushButton::clicked, this, [this, caption = button->text(), play, open] {
            try {
                KIVDatabase db;
                db.start(appPath());
                // A host presenter is installed when there is no display.
                if (MessagePresenter* host = installedService<MessagePresenter>()) {
                    PlayFirst first(*host, play);
                    ScopedService<MessagePresenter> inFront(first);
                    open(db);
                } else {
                    open(db);
                }
                ui_.label_result->setText(caption + QStringLiteral(" closed."));
            } catch (const KivError& error) {
                ui_.label_result->setText(caption + QStringLiteral(" did not open: ") + error.description());
            }
        });
    }

    // The gallery's pictures, sorted by their full paths, as the games
    // launcher hands them over.
    QStringList galleryPictures() const
    {
        const QDir folder(appPath() + QStringLiteral("gallery"));
        QStringList paths;
        for (const QString& name : folder.entryList({QStringLiteral("*.kiv")}, QDir::Files, QDir::Name))
            paths.append(folder.absoluteFilePath(name));
        return paths;
    }

    // The junior guess-who engine: the screen draws the picture, the three
    // answers and the countdown.
    void startJunior()
    {
        guessWhoJunior1* engine = ui_.guessWhoJunior1_game;
        QPushButton* answers[] = {ui_.pushButton_answerA, ui_.pushButton_answerB, ui_.pushButton_answerC};
        for (int i = 0; i < 3; ++i) {
            act(answers[i], &QPushButton::clicked, [this, engine, i] {
                showResult(i == 0 ? engine->guessA() : i == 1 ? engine->guessB() : engine->guessC());
            });
        }
        act(ui_.pushButton_newGame, &QPushButton::clicked, [engine] { engine->startgame(); });
        connect(engine, &guessWhoJunior1::getaperson, this,
                [this](const QString& a, const QString& b, const QString& c, const QString& path) {
                    ui_.pushButton_answerA->setText(QStringLiteral("A: ") + a);
                    ui_.pushButton_answerB->setText(QStringLiteral("B: ") + b);
                    ui_.pushButton_answerC->setText(QStringLiteral("C: ") + c);
                    ui_.label_juniorPicture->setPixmap(QPixmap(path));
                    showScore();
                });
        connect(engine, &guessWhoJunior1::timetick, this,
                [this](qint32 seconds) { ui_.label_time->setText(QStringLiteral("%1 seconds left").arg(seconds)); });
        connect(engine, &guessWhoJunior1::timeout, this,
                [this] { ui_.label_time->setText(QStringLiteral("Time is up!")); });
        engine->start(appPath());
        ui_.label_time->setText(QStringLiteral("30 seconds left"));
    }

    void showScore()
    {
        const guessWhoJunior1* engine = ui_.guessWhoJunior1_game;
        const QString best = engine->gethiscore().toString();
        ui_.label_score->setText(best.isEmpty()
                                     ? QStringLiteral("Score %1, no best score yet").arg(engine->getscore())
                                     : QStringLiteral("Score %1, best %2").arg(engine->getscore()).arg(best));
    }

    void showResult(qint32 result)
    {
        const char* texts[] = {"Wrong: game over", "Right!", "Right, and the last player", "A new best score!"};
        ui_.label_juniorResult->setText(result >= 0 && result <= 3 ? QLatin1String(texts[result])
                                                                   : QStringLiteral("Press New game"));
        showScore();
    }

    void showError(const QString& description) override { ui_.label_result->setText(description); }

    Ui::GamesScreen ui_;
};

} // namespace

TitleScreen* makeGamesScreen(const QString& appPath, QWidget* parent)
{
    return new GamesScreen(appPath, parent);
}

} // namespace kiv::sample
