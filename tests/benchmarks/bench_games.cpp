// The games' windows on the sample title: opening each, painted once, costs
// at most twice opening and painting a plain Qt window of the same skin (a
// frameless dialog with its background and its buttons' pictures, as a
// host would make it without the library; goal 2x), and one move
// of the sliding puzzle with its redraw, which repaints only the two pieces
// that changed, costs less than a redraw of the whole window.
#include "RatioReport.h"
#include "games/frm8Puzzle_p.h"

#include "common/KIVDatabase.h"
#include "common/WindowSounds.h"
#include "games/frm8Puzzle.h"
#include "games/frmGuessWho.h"
#include "games/frmKIVPictures.h"
#include "games/frmQuiz.h"
#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using namespace kiv;

// Shows each window, paints it once and returns at once, so that opening is
// measured without anybody playing; messages are answered OK.
class OpenOnly : public MessagePresenter {
public:
    MessageAnswer showMessage(const Message&) override { return MessageAnswer::Ok; }
    void showModal(QDialog& window) override
    {
        window.show();
        if (closeAtOnce) {
            paintOnce(window);
            window.hide();
        }
    }
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }
    bool closeAtOnce = true;

    static void paintOnce(QWidget& window)
    {
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&image);
    }
};

// Windows stay silent: the sound device is not what is measured.
class Silent : public WindowSounds {
public:
    std::unique_ptr<ButtonSoundPlayer> playerFor(QWidget*, const QString&) override { return nullptr; }
};

// A plain Qt window with nothing but a skin: a frameless dialog of the
// games' size showing its background, a close button with its released and
// pressed pictures, opened, painted once and closed.
void openPlainWindow(const QString& app, const QString& background, const QList<std::pair<QString, QString>>& pictures)
{
    const auto file = [&app](const QString& relative) { return app + QString(relative).replace('\\', '/'); };
    QDialog window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(576, 496);
    auto* skin = new QLabel(&window);
    skin->setGeometry(window.rect());
    skin->setPixmap(QPixmap(file(background)));
    auto* close = new QToolButton(&window);
    QIcon faces;
    for (const auto& [key, picture] : pictures)
        faces.addPixmap(QPixmap(file(picture)), key.endsWith(QLatin1String("_down")) ? QIcon::Active : QIcon::Normal);
    close->setIcon(faces);
    close->setAutoRaise(true);
    close->move(486, 421);
    window.show();
    OpenOnly::paintOnce(window);
    window.hide();
}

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
        return opens([&, background] { openPlainWindow(title, QLatin1String(background), pictures); });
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
        compare("open + paint the quiz / a plain Qt window of its skin", gamesConsole, opens([&] {
                    frmQuiz quiz;
                    quiz.start(db, title);
                }),
                2.0),
        compare("open + paint guess-who / a plain Qt window of its skin", gamesConsole, opens([&] {
                    frmGuessWho guessWho;
                    guessWho.start(db, title, QStringLiteral("ts\\p"), QStringLiteral(".kiv"),
                                   QStringLiteral("person"));
                }),
                2.0),
        compare("open + paint the 4 x 4 puzzle / a plain Qt window", gamesConsole, opens([&] {
                    frm8Puzzle puzzle;
                    puzzle.start(db, title, QStringLiteral("data3\\puzzle.kiv"), 4);
                }),
                2.0),
        compare("open + paint the gallery / a plain Qt window of its skin",
                bare("data3\\ax_console_2_pics.kiv", kGalleryButtons), opens([&] {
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
