// The games on the sample title: the quiz, the guess-who game, the sliding
// puzzle in three sizes and the picture gallery each open in a window of
// their own, and the junior guess-who engine plays on the page itself.
// Without a display the page plays each game a little before its window's
// picture is taken, so that the pictures show the games in play.
#include "host/PlayFirst.h"
#include "host/SampleHostPage.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/kivScrollbox.h>
#include <KIVCommon2/games/frm8Puzzle.h>
#include <KIVCommon2/games/frmGuessWho.h>
#include <KIVCommon2/games/frmKIVPictures.h>
#include <KIVCommon2/games/frmQuiz.h>
#include <KIVCommon2/games/guessWhoJunior1.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/MessagePresenter.h>

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kiv::sample {
namespace {

// A tick of a window's timer, as if its time had come.
void tick(QDialog& window, const char* timer, int times = 1)
{
    // The timer is found by its object name, and nothing happens if the window has none. Invoking
    // "timeout" by name emits the signal directly, so the connected handlers run at once, one
    // round after the other, without waiting for the interval.
    if (auto* found = window.findChild<QTimer*>(QLatin1String(timer))) {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(found, "timeout");
    }
}

// Like the other play functions, this casts the window without a check, so it must be paired in
// addGame with an Open that creates exactly this window type.
void playQuiz(QDialog& window, const std::function<void()>& picture)
{
    auto& quiz = static_cast<frmQuiz&>(window);
    // The level is chosen before rightPosition is read, so that the answer clicked belongs to the
    // question on show after the choice.
    if (auto* levels = quiz.findChild<kivScrollbox*>(QStringLiteral("scroll_level")))
        levels->highLightItem(1, true);
    // The position is part of the label's object name: position 2 clicks "Label_answer2".
    click(quiz.findChild<QWidget*>(QStringLiteral("Label_answer%1").arg(quiz.rightPosition())));
    picture();
}

// The start timer is ticked first, so the game is under way before currentPersonKey is asked.
// Emitting the list's CloseClicked with that key stands in for a player picking the right name.
void playGuessWho(QDialog& window, const std::function<void()>& picture)
{
    auto& game = static_cast<frmGuessWho&>(window);
    tick(game, "Timer_start");
    // One name guessed at once, then the next picture half revealed.
    if (auto* names = game.findChild<kivScrollbox*>(QStringLiteral("Scrollbox")))
        emit names->CloseClicked(game.currentPersonKey());
    // Three ticks uncover only part of the picture before it is taken.
    tick(game, "Timer_remove_square", 3);
    picture();
}

// The pieces are found by object name, so piece(1) looks for "Image_piece1". The clock is ticked
// after the shuffle click, and its 17 ticks pass without any real waiting.
void playPuzzle(QDialog& window, const std::function<void()>& picture)
{
    auto& puzzle = static_cast<frm8Puzzle&>(window);
    const auto piece = [&](int position) {
        return puzzle.findChild<QWidget*>(QStringLiteral("Image_piece%1").arg(position));
    };
    click(piece(1)); // the shuffle
    tick(puzzle, "Timer_clock", 17);
    picture();
}

// The picture is taken before moving on, so even a gallery whose first showNextPic returns false
// is pictured once. Two successful moves give three pictures.
void playGallery(QDialog& window, const std::function<void()>& picture)
{
    auto& gallery = static_cast<frmKIVPictures&>(window);
    do
        picture();
    while (gallery.showNextPic());
}

// The junior guess-who engine on the page: the host draws the picture, the
// three answers and the countdown.
class JuniorPanel : public QWidget {
public:
    // Connects the engine's signals but does not start it. Starting is left to start(), so that
    // the first question finds its handlers and buttons in place.
    explicit JuniorPanel(QWidget* parent) : QWidget(parent)
    {
        auto* grid = new QGridLayout(this);
        picture_->setFixedSize(240, 180);
        picture_->setScaledContents(true);
        grid->addWidget(new QLabel(QStringLiteral("Junior guess-who, drawn by the host:"), this), 0, 0, 1, 3);
        grid->addWidget(picture_, 1, 0, 4, 1);
        // The answers fill rows 1 to 3 of the middle column, beside the picture that spans rows 1
        // to 4, which leaves row 4 for the New game button. i is captured by value because the
        // handler runs long after the loop.
        for (int i = 0; i < 3; ++i) {
            answers_[i] = new QPushButton(this);
            grid->addWidget(answers_[i], 1 + i, 1);
            connect(answers_[i], &QPushButton::clicked, this, [this, i] {
                const qint32 result = i == 0 ? engine_->guessA() : i == 1 ? engine_->guessB() : engine_->guessC();
                showResult(result);
            });
        }
        auto* again = new QPushButton(QStringLiteral("New game"), this);
        grid->addWidget(again, 4, 1);
        grid->addWidget(time_, 1, 2);
        grid->addWidget(score_, 2, 2);
        grid->addWidget(result_, 3, 2);
        // No labels are updated here: the new question arrives through getaperson, which refreshes
        // the answers, picture and score.
        connect(again, &QPushButton::clicked, engine_, &guessWhoJunior1::startgame);
        // Runs for each new question. It leaves result_ alone, so the verdict on the previous
        // guess stays readable beside the next question.
        connect(engine_, &guessWhoJunior1::getaperson, this,
                [this](const QString& a, const QString& b, const QString& c, const QString& path) {
                    answers_[0]->setText(QStringLiteral("A: ") + a);
                    answers_[1]->setText(QStringLiteral("B: ") + b);
                    answers_[2]->setText(QStringLiteral("C: ") + c);
                    picture_->setPixmap(QPixmap(path));
                    showScore();
                });
        connect(engine_, &guessWhoJunior1::timetick, this,
                [this](qint32 seconds) { time_->setText(QStringLiteral("%1 seconds left").arg(seconds)); });
        connect(engine_, &guessWhoJunior1::timeout, this, [this] { time_->setText(QStringLiteral("Time is up!")); });
    }

    // Call once the panel is built. The text set here stands until the next timetick replaces it.
    void start(const QString& appPath)
    {
        engine_->start(appPath);
        time_->setText(QStringLiteral("30 seconds left"));
    }

private:
    // Both numbers are read from the engine each time, so the panel keeps no score of its own that
    // could fall out of step.
    void showScore()
    {
        score_->setText(
            QStringLiteral("Score %1, best %2").arg(engine_->getscore()).arg(engine_->gethiscore().toString()));
    }
    void showResult(qint32 result)
    {
        // The array is indexed by the engine's result code, so the order of the texts matters: 0
        // is a wrong guess and 3 a new best score.
        const char* texts[] = {"Wrong: game over", "Right!", "Right, and the last player", "A new best score!"};
        // The range check keeps the index inside the four texts. A code outside 0 to 3, such as
        // -1, asks for a new game instead.
        result_->setText(result >= 0 && result <= 3 ? QLatin1String(texts[result]) : QStringLiteral("Press New game"));
        showScore();
    }

    guessWhoJunior1* engine_ = new guessWhoJunior1(this);
    QLabel* picture_ = new QLabel(this);
    // Null until the constructor's loop fills them, and the getaperson handler uses all three
    // unchecked.
    QPushButton* answers_[3] = {};
    QLabel* time_ = new QLabel(this);
    QLabel* score_ = new QLabel(this);
    QLabel* result_ = new QLabel(this);
};

// Pairs each game's button with two functions: an Open that creates and runs the window, and a
// Play that operates it when a host presenter is installed. The junior panel sits below the
// buttons and works without either.
class GamesPage : public QWidget {
public:
    explicit GamesPage(const QString& appPath) : appPath_(appPath)
    {
        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(QStringLiteral("Each game opens in a window of its own."), this), 0, 0, 1, 2);
        // The window is a local of the Open function, so it is destroyed as soon as start returns,
        // and before the database that addGame lends it.
        addGame(grid, QStringLiteral("Quiz"), playQuiz, [this](KIVDatabase& db, QWidget* owner) {
            frmQuiz window(owner);
            window.start(db, appPath_);
        });
        addGame(grid, QStringLiteral("Guess who"), playGuessWho, [this](KIVDatabase& db, QWidget* owner) {
            frmGuessWho window(owner);
            window.start(db, appPath_, QStringLiteral("ts\\p"), QStringLiteral(".kiv"), QStringLiteral("person"));
        });
        // size is captured by value, so each button keeps its own. The single arg call fills both
        // %1 marks, giving "Sliding puzzle 3 x 3" for 3.
        for (qint16 size : {3, 4, 5}) {
            addGame(grid, QStringLiteral("Sliding puzzle %1 x %1").arg(size), playPuzzle,
                    [this, size](KIVDatabase& db, QWidget* owner) {
                        frm8Puzzle window(owner);
                        window.start(db, appPath_, QStringLiteral("data3\\puzzle.kiv"), size);
                    });
        }
        addGame(grid, QStringLiteral("Picture gallery"), playGallery, [this](KIVDatabase&, QWidget* owner) {
            frmKIVPictures window(owner);
            window.start(appPath_);
            window.showPics(galleryPictures(), 1);
        });
        // rowCount() is taken as the next free row, here and in addGame, so the order of calls is
        // the order on the page. With the heading in row 0 and six games in rows 1 to 6, the
        // result lands in row 7 and the junior panel in row 8.
        grid->addWidget(result_, grid->rowCount(), 0, 1, 2);
        auto* junior = new JuniorPanel(this);
        grid->addWidget(junior, grid->rowCount(), 0, 1, 2);
        grid->setRowStretch(grid->rowCount(), 1);
        grid->setColumnStretch(1, 1);
        junior->start(appPath_);
    }

private:
    using Open = std::function<void(KIVDatabase& db, QWidget* owner)>;

    // play and open are copied into the click handler, which outlives this call. Nothing is opened
    // until the button is clicked.
    void addGame(QGridLayout* grid, const QString& caption, Play play, Open open)
    {
        auto* button = new QPushButton(caption, this);
        grid->addWidget(button, grid->rowCount(), 0);
        connect(button, &QPushButton::clicked, this, [this, caption, play, open] {
            try {
                // A fresh database is started for each click, inside the try, so a KivError from
                // it is reported on the page just like one from the game.
                KIVDatabase db;
                db.start(appPath_);
                // A host presenter is installed when there is no display.
                if (MessagePresenter* host = installedService<MessagePresenter>()) {
                    // first wraps the host's presenter and is put in front of it while the game
                    // runs. The declaration order matters: inFront is destroyed before the
                    // presenter it refers to.
                    PlayFirst first(*host, play);
                    ScopedService<MessagePresenter> inFront(first);
                    open(db, this);
                } else {
                    open(db, this);
                }
                result_->setText(caption + QStringLiteral(" closed."));
            } catch (const KivError& error) {
                result_->setText(caption + QStringLiteral(" did not open: ") + error.description());
            }
        });
    }

    // The gallery's pictures, sorted by their full paths, as the games
    // launcher hands them over.
    QStringList galleryPictures() const
    {
        // The folder name is appended directly, so appPath_ has to end with a separator. Without
        // matching files the list is simply empty.
        const QDir folder(appPath_ + QStringLiteral("gallery"));
        QStringList paths;
        for (const QString& name : folder.entryList({QStringLiteral("*.kiv")}, QDir::Files, QDir::Name))
            paths.append(folder.absoluteFilePath(name));
        return paths;
    }

    QString appPath_;
    QLabel* result_ = new QLabel(QStringLiteral("-"), this);
};

// The lambda adapts the constructor to the factory that the registration takes.
const SampleHostPage::Registration registration{QStringLiteral("Games"), 50,
                                                [](const QString& appPath) { return new GamesPage(appPath); }};

} // namespace
} // namespace kiv::sample
