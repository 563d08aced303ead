// The games' windows on the sample title: opening each costs at most twice
// opening a bare library window with the same skin (goal 2x), and one move
// of the sliding puzzle with its redraw, which repaints only the two pieces
// that changed, costs less than a redraw of the whole window.
#include "RatioReport.h"
#include "games/frm8Puzzle_p.h"

#include "common/KIVDatabase.h"
#include "common/KivWindow.h"
#include "common/PictureButton.h"
#include "common/WindowSounds.h"
#include "games/frm8Puzzle.h"
#include "games/frmGuessWho.h"
#include "games/frmKIVPictures.h"
#include "games/frmQuiz.h"
#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace kiv;

// Shows each window and returns at once, so that opening is measured
// without anybody playing; messages are answered OK.
class OpenOnly : public MessagePresenter {
public:
    MessageAnswer showMessage(const Message&) override { return MessageAnswer::Ok; }
    void showModal(QDialog& window) override
    {
        window.show();
        if (closeAtOnce)
            window.hide();
    }
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }
    bool closeAtOnce = true;
};

// Windows stay silent: the sound device is not what is measured.
class Silent : public WindowSounds {
public:
    std::unique_ptr<ButtonSoundPlayer> playerFor(QWidget*, const QString&) override { return nullptr; }
};

// A library window with nothing but a skin: its background and the
// pictures of its buttons, a close button shown.
class BareWindow : public KivWindow {
public:
    BareWindow() : KivWindow({576, 496}, 48, Placement::CentredOnScreen) {}
    void open(const QString& app, const QString& background, const QList<std::pair<QString, QString>>& pictures)
    {
        setAppPath(app);
        for (const auto& [key, file] : pictures)
            loadImage(key, file);
        loadBackground(background);
        addButton(QStringLiteral("close"), {486, 421}, QString())->showUp();
        showModal();
    }
};

const QList<std::pair<QString, QString>> kGamesButtons{
    {QStringLiteral("close_up"), QStringLiteral("data3\\b\\c7_b1_up.kiv")},
    {QStringLiteral("close_down"), QStringLiteral("data3\\b\\c7_b1_down.kiv")},
};
const QList<std::pair<QString, QString>> kGalleryButtons{
    {QStringLiteral("prev_up"), QStringLiteral("data3\\b\\c2_b4_up.kiv")},
    {QStringLiteral("prev_down"), QStringLiteral("data3\\b\\c2_b4_down.kiv")},
    {QStringLiteral("next_up"), QStringLiteral("data3\\b\\c2_b5_up.kiv")},
    {QStringLiteral("next_down"), QStringLiteral("data3\\b\\c2_b5_down.kiv")},
    {QStringLiteral("close_up"), QStringLiteral("data3\\b\\c2_b3_up.kiv")},
    {QStringLiteral("close_down"), QStringLiteral("data3\\b\\c2_b3_down.kiv")},
};

constexpr int kOpensPerRound = 5;

void click(QWidget* widget)
{
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &release);
}

// A puzzle in play, kept open: each move slides the piece next to the hole
// into it and back again the next time.
class PuzzleInPlay {
public:
    PuzzleInPlay(KIVDatabase& db, const QString& app, OpenOnly& presenter)
    {
        presenter.closeAtOnce = false;
        puzzle_.start(db, app, QStringLiteral("data3\\puzzle.kiv"), 4);
        presenter.closeAtOnce = true;
        QCoreApplication::processEvents();
        click(piece(1)); // the shuffle
        QCoreApplication::processEvents();
        from_ = frm8PuzzlePrivate::of(puzzle_).hole();
        to_ = from_ > 1 ? from_ - 1 : from_ + 1;
        if ((to_ - 1) / 4 != (from_ - 1) / 4)
            to_ = from_ > 4 ? from_ - 4 : from_ + 4;
    }
    void move()
    {
        click(piece(to_));
        std::swap(from_, to_);
        QCoreApplication::processEvents(); // the redraw of what changed
    }
    void redrawAll()
    {
        puzzle_.update();
        QCoreApplication::processEvents();
    }
    bool playing() const { return frm8PuzzlePrivate::of(puzzle_).isPlaying(); }

private:
    QWidget* piece(int position) { return puzzle_.findChild<QWidget*>(QStringLiteral("Image_piece%1").arg(position)); }
    frm8Puzzle puzzle_;
    int from_ = 0;
    int to_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(settings.filePath(QStringLiteral("machine.json"))));
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(settings.filePath(QStringLiteral("user.json"))));
    QTemporaryDir folder;
    if (QProcess::execute(QStringLiteral(KIV_SAMPLE_TITLE_EXE), {folder.path()}) != 0) {
        std::fprintf(stderr, "bench_games: the sample title could not be written\n");
        return 1;
    }
    const QString title = folder.path() + QLatin1Char('/');
    OpenOnly presenter;
    Silent silent;
    ScopedService<MessagePresenter> presenting(presenter);
    ScopedService<WindowSounds> quiet(silent);
    KIVDatabase db;
    db.start(title);
    QStringList gallery;
    const QDir galleryFolder(title + QStringLiteral("gallery"));
    for (const QString& name : galleryFolder.entryList({QStringLiteral("*.kiv")}, QDir::Files, QDir::Name))
        gallery.append(galleryFolder.absoluteFilePath(name));

    const auto opens = [](std::function<void()> open) {
        return [open] { return bench::secondsPerCall(open, kOpensPerRound); };
    };
    const auto bare = [&](const char* background, const QList<std::pair<QString, QString>>& pictures) {
        return opens([&, background] {
            BareWindow window;
            window.open(title, QLatin1String(background), pictures);
        });
    };
    const auto gamesConsole = bare("data3\\ax_console_7_games.kiv", kGamesButtons);

    std::unique_ptr<PuzzleInPlay> inPlay;
    const auto compare = [](const char* title, std::function<double()> baseline, std::function<double()> subject,
                            double goal) {
        bench::Comparison c;
        c.title = title;
        c.baseline = std::move(baseline);
        c.subject = std::move(subject);
        c.goal = goal;
        return c;
    };
    const std::vector<bench::Comparison> comparisons{
        compare("open the quiz vs a bare window of its skin", gamesConsole, opens([&] {
                    frmQuiz quiz;
                    quiz.start(db, title);
                }),
                2.0),
        compare("open the guess-who game vs a bare window of its skin", gamesConsole, opens([&] {
                    frmGuessWho guessWho;
                    guessWho.start(db, title, QStringLiteral("ts\\p"), QStringLiteral(".kiv"),
                                   QStringLiteral("person"));
                }),
                2.0),
        compare("open the 4 x 4 puzzle vs a bare window of its skin", gamesConsole, opens([&] {
                    frm8Puzzle puzzle;
                    puzzle.start(db, title, QStringLiteral("data3\\puzzle.kiv"), 4);
                }),
                2.0),
        compare("open the gallery vs a bare window of its skin", bare("data3\\ax_console_2_pics.kiv", kGalleryButtons),
                opens([&] {
                    frmKIVPictures pictures;
                    pictures.start(title);
                    pictures.showPics(gallery, 1);
                }),
                2.0),
        compare(
            "one puzzle move and its redraw vs a whole redraw",
            [&] {
                if (!inPlay)
                    inPlay = std::make_unique<PuzzleInPlay>(db, title, presenter);
                return bench::secondsPerCall([&] { inPlay->redrawAll(); }, 50);
            },
            [&] { return bench::secondsPerCall([&] { inPlay->move(); }, 50); }, 1.0),
    };
    const int status = bench::runComparisons(comparisons, bench::filterArgument(argc, argv));
    if (inPlay && !inPlay->playing())
        std::printf("(the puzzle was solved during the moves; its figures include a rebuilt board)\n");
    return status;
}
