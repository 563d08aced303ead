#include "games/frm8Puzzle.h"
#include "games/frm8Puzzle_p.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/kivNumbers.h"
#include "common/kivPicture.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "games/GameRandom.h"
#include "games/GameRequirements.h"
#include "games/GamesConsole.h"
#include "games/Manifests.h"
#include "games/PuzzlePiece.h"
#include "games/WaitPointer.h"
#include "platform/KivError.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frm8Puzzle");

const QPoint kBoardAt(44, 39);
const QString kNoRecord = QStringLiteral("You finished the puzzle but you didn't get a new fastest time.");

} // namespace

const TitleManifest::Entries& manifests::frm8Puzzle()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("frm8Puzzle"),
        {
            {Kind::Picture,
             QStringLiteral("data3\\puzzle.kiv"),
             {},
             kComponent + QStringLiteral(" (as the games launcher names it)"),
             QStringLiteral("the unexpected error is reported and the puzzle does not open")},
            GameText(kComponent, "ax_frm8Puzzle_hiscore"),
            GameText(kComponent, "ax_frm8Puzzle_start"),
            GameText(kComponent, "ax_frm8Puzzle_time"),
            GameText(kComponent, "ax_frm8Puzzle_seconds"),
            GameText(kComponent, "ax_frm8Puzzle_newhiscore"),
            GameSound(kComponent, "sc7_s03"),
            GameSound(kComponent, "sc7_s04"),
        }};
    return requirements;
}

frm8Puzzle::frm8Puzzle(QWidget* owner) : GameWindow(owner), d(std::make_unique<frm8PuzzlePrivate>())
{
    setWindowTitle(QStringLiteral("Sliding puzzle"));
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    d->fastest_ = addTextLabel("Label_hiscore", {410, 78, 121, 49}, 9.75, true, centred, false);
    d->clock_ = addTextLabel("Label_time", {410, kSize.height() / 2, 121, 89}, 9.75, true, centred, false);
    addCloseButton(GamesConsole::kCloseAt);
    d->clockTimer_ = addTimer("Timer_clock", 1000);
    connect(d->clockTimer_, &QTimer::timeout, this, &frm8Puzzle::clockTick);
}

frm8Puzzle::~frm8Puzzle() = default;

void frm8Puzzle::start(KIVDatabase& pDB, const QString& pApppath, const QString& pImage, qint16 pSize)
{
    d->db_ = &pDB;
    setAppPath(pApppath);
    d->n_ = pSize;
    d->titleKey_ = GetRegistryPath(pDB);
    loadSkin(GamesConsole::kBackground, {{QStringLiteral("close_up"), GamesConsole::kCloseUp},
                                         {QStringLiteral("close_down"), GamesConsole::kCloseDown}});
    refreshFastestTime();
    setCaption(d->clock_, text("ax_frm8Puzzle_start"));
    button(QStringLiteral("close"))->showUp();
    // Looked up once: the clock shows them every second.
    d->timeText_ = text("ax_frm8Puzzle_time");
    d->secondsText_ = text("ax_frm8Puzzle_seconds");
    try {
        if (d->n_ < kSmallestSize || d->n_ > kLargestSize)
            throw KivError::standard(ErrInvalidProcedureCall);
        cutPicture(LoadPicture(pApppath + pImage));
        buildBoard();
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("8Puzzle"));
        unload();
        return;
    }
    showModal();
}

bool frm8PuzzlePrivate::isPlaying() const
{
    return clockTimer_->isActive();
}

QString frm8Puzzle::text(const char* id) const
{
    return GetString(*d->db_, QLatin1String(id));
}

QString frm8Puzzle::settingName() const
{
    return NumberedName(QStringLiteral("8Puzzle"), d->n_);
}

void frm8Puzzle::refreshFastestTime()
{
    const QString stored = GetMachineSetting(settingName(), d->titleKey_);
    setCaption(d->fastest_,
               text("ax_frm8Puzzle_hiscore") + QLatin1Char('\r') + (stored.isEmpty() ? QStringLiteral("-") : stored));
}

void frm8Puzzle::cutPicture(const QPixmap& picture)
{
    const int w = picture.width() / d->n_;
    const int h = picture.height() / d->n_;
    if (w == 0 || h == 0)
        throw KivError::standard(ErrInvalidPicture); // fewer pixels than pieces
    d->cells_.clear();
    for (int row = 0; row < d->n_; ++row) {
        for (int column = 0; column < d->n_; ++column)
            d->cells_.append(picture.copy(column * w, row * h, w, h));
    }
}

void frm8Puzzle::buildBoard()
{
    // The pieces are made once and given their pictures again for every
    // game: the board is rebuilt inside a piece's own click.
    const int count = d->n_ * d->n_;
    const QSize cell = d->cells_.first().size();
    d->board_.resize(count);
    for (int p = 1; p <= count; ++p) {
        if (d->pieces_.size() < p) {
            auto* piece = new PuzzlePiece(p, this);
            connect(piece, &PuzzlePiece::clicked, this, &frm8Puzzle::pieceClicked);
            d->pieces_.append(piece);
        }
        PuzzlePiece* piece = d->pieces_[p - 1];
        const int row = (p - 1) / d->n_;
        const int column = (p - 1) % d->n_;
        piece->setPicture(d->cells_[p - 1]);
        piece->move(kBoardAt + QPoint(column * cell.width(), row * cell.height()));
        piece->show();
        d->board_[p - 1] = p;
    }
    d->hole_ = 0;
}

void frm8Puzzle::pieceClicked(int position)
{
    if (d->isPlaying())
        move(position);
    else
        startGame();
}

void frm8Puzzle::keyPressEvent(QKeyEvent* event)
{
    const int n = d->n_;
    const int hole = d->hole_;
    if (!d->isPlaying() || n == 0) {
        if (event->key() == Qt::Key_Space && n > 0)
            startGame();
        else
            KivWindow::keyPressEvent(event);
        return;
    }
    // The piece that slides into the hole, 0 where the board ends.
    int piece = 0;
    switch (event->key()) {
    case Qt::Key_Up: piece = hole + n <= n * n ? hole + n : 0; break;
    case Qt::Key_Down: piece = hole - n >= 1 ? hole - n : 0; break;
    case Qt::Key_Left: piece = hole % n != 0 ? hole + 1 : 0; break;
    case Qt::Key_Right: piece = (hole - 1) % n != 0 ? hole - 1 : 0; break;
    default: KivWindow::keyPressEvent(event); return;
    }
    if (piece)
        move(piece);
}

void frm8Puzzle::startGame()
{
    playSound(QStringLiteral("sc7_s03"));
    WaitPointer wait;
    const int count = d->n_ * d->n_;
    d->hole_ = count;
    d->pieces_[count - 1]->clearPicture();
    qint64 attempts = 1;
    for (int i = 0; i < 7; ++i)
        attempts *= d->n_;
    for (qint64 attempt = 0; attempt < attempts; ++attempt) {
        // A fresh seed for every attempt, as the game always did; the clock
        // is read finely enough that no two attempts share one.
        GameRandom::reseedFromClock();
        const int a = GameRandom::rounded(count);
        const int b = GameRandom::rounded(count);
        if (a == d->hole_ && adjacent(a, b))
            swapWithHole(b);
    }
    d->elapsed_ = -1;
    clockTick();
    d->clockTimer_->start();
}

bool frm8Puzzle::adjacent(int p, int q) const
{
    return q == p - d->n_ || q == p + d->n_ || (q == p - 1 && (p - 1) % d->n_ != 0) || (q == p + 1 && p % d->n_ != 0);
}

void frm8Puzzle::move(int position)
{
    if (position == d->hole_)
        return;
    const int count = d->n_ * d->n_;
    const bool nextToHole = (position - d->n_ >= 1 && position - d->n_ == d->hole_) ||
                            (position + d->n_ <= count && position + d->n_ == d->hole_) ||
                            ((position - 1) % d->n_ != 0 && position - 1 == d->hole_) ||
                            (position % d->n_ != 0 && position + 1 == d->hole_);
    if (!nextToHole)
        return;
    swapWithHole(position);
    playSound(QStringLiteral("sc7_s04"));
    if (d->isPlaying() && solved())
        finishGame();
}

void frm8Puzzle::swapWithHole(int position)
{
    const int from = d->hole_;
    std::swap(d->board_[position - 1], d->board_[from - 1]);
    d->hole_ = position;
    showPiece(from);
    showPiece(position);
}

void frm8Puzzle::showPiece(int position)
{
    PuzzlePiece* piece = d->pieces_[position - 1];
    if (position == d->hole_)
        piece->clearPicture();
    else
        piece->setPicture(d->cells_[d->board_[position - 1] - 1]);
}

bool frm8Puzzle::solved() const
{
    for (int p = 1; p <= d->board_.size(); ++p) {
        if (d->board_[p - 1] != p)
            return false;
    }
    return true;
}

void frm8Puzzle::finishGame()
{
    // The time judged is the time of the last move; the clock goes on while
    // the message is open, and what it shows meanwhile is not the record.
    const qint32 judged = d->elapsed_;
    const QString stored = GetMachineSetting(settingName(), d->titleKey_);
    if (!stored.isEmpty() && LeadingNumber(stored) <= judged) {
        tell(kNoRecord);
    } else {
        tell(text("ax_frm8Puzzle_newhiscore"));
        SaveMachineSetting(settingName(), d->titleKey_, QString::number(judged));
        refreshFastestTime();
    }
    playSound(QStringLiteral("sc7_s02"));
    d->clockTimer_->stop();
    buildBoard();
}

void frm8Puzzle::clockTick()
{
    ++d->elapsed_;
    setCaption(d->clock_,
               d->timeText_ + QLatin1Char('\r') + QString::number(d->elapsed_) + QLatin1Char(' ') + d->secondsText_);
}

} // namespace kiv
