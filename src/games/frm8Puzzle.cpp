#include "games/frm8Puzzle.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/TitleManifest.h"
#include "common/kivNumbers.h"
#include "common/kivPicture.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "games/GameRandom.h"
#include "games/GameRequirements.h"
#include "games/GamesConsole.h"
#include "games/PuzzlePiece.h"
#include "games/WaitPointer.h"
#include "platform/KivError.h"

#include <QLabel>
#include <QTimer>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frm8Puzzle");

const TitleManifest::Entries requirements{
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

const QPoint kBoardAt(44, 39);
const QString kNoRecord = QStringLiteral("You finished the puzzle but you didn't get a new fastest time.");

} // namespace

frm8Puzzle::frm8Puzzle(QWidget* owner) : GameWindow(owner)
{
    setWindowTitle(QStringLiteral("Sliding puzzle"));
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    fastest_ = addTextLabel("Label_hiscore", {410, 78, 121, 49}, 9.75, true, centred, false);
    clock_ = addTextLabel("Label_time", {410, kSize.height() / 2, 121, 89}, 9.75, true, centred, false);
    addCloseButton(GamesConsole::kCloseAt);
    clockTimer_ = addTimer("Timer_clock", 1000);
    connect(clockTimer_, &QTimer::timeout, this, &frm8Puzzle::clockTick);
}

frm8Puzzle::~frm8Puzzle() = default;

void frm8Puzzle::start(KIVDatabase& pDB, const QString& pApppath, const QString& pImage, qint16 pSize)
{
    db_ = &pDB;
    setAppPath(pApppath);
    n_ = pSize;
    titleKey_ = GetRegistryPath(pDB);
    loadSkin(GamesConsole::kBackground, {{QStringLiteral("close_up"), GamesConsole::kCloseUp},
                                         {QStringLiteral("close_down"), GamesConsole::kCloseDown}});
    refreshFastestTime();
    setCaption(clock_, text("ax_frm8Puzzle_start"));
    button(QStringLiteral("close"))->showUp();
    // Looked up once: the clock shows them every second.
    timeText_ = text("ax_frm8Puzzle_time");
    secondsText_ = text("ax_frm8Puzzle_seconds");
    try {
        if (n_ < kSmallestSize || n_ > kLargestSize)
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

bool frm8Puzzle::isPlaying() const
{
    return clockTimer_->isActive();
}

QString frm8Puzzle::text(const char* id) const
{
    return GetString(*db_, QLatin1String(id));
}

QString frm8Puzzle::settingName() const
{
    return NumberedName(QStringLiteral("8Puzzle"), n_);
}

void frm8Puzzle::refreshFastestTime()
{
    const QString stored = GetMachineSetting(settingName(), titleKey_);
    setCaption(fastest_,
               text("ax_frm8Puzzle_hiscore") + QLatin1Char('\r') + (stored.isEmpty() ? QStringLiteral("-") : stored));
}

void frm8Puzzle::cutPicture(const QPixmap& picture)
{
    const int w = picture.width() / n_;
    const int h = picture.height() / n_;
    if (w == 0 || h == 0)
        throw KivError::standard(ErrInvalidPicture); // fewer pixels than pieces
    cells_.clear();
    for (int row = 0; row < n_; ++row) {
        for (int column = 0; column < n_; ++column)
            cells_.append(picture.copy(column * w, row * h, w, h));
    }
}

void frm8Puzzle::buildBoard()
{
    // The pieces are made once and given their pictures again for every
    // game: the board is rebuilt inside a piece's own click.
    const int count = n_ * n_;
    const QSize cell = cells_.first().size();
    board_.resize(count);
    for (int p = 1; p <= count; ++p) {
        if (pieces_.size() < p) {
            auto* piece = new PuzzlePiece(p, this);
            connect(piece, &PuzzlePiece::clicked, this, &frm8Puzzle::pieceClicked);
            pieces_.append(piece);
        }
        PuzzlePiece* piece = pieces_[p - 1];
        const int row = (p - 1) / n_;
        const int column = (p - 1) % n_;
        piece->setPicture(cells_[p - 1]);
        piece->move(kBoardAt + QPoint(column * cell.width(), row * cell.height()));
        piece->show();
        board_[p - 1] = p;
    }
    hole_ = 0;
}

void frm8Puzzle::pieceClicked(int position)
{
    if (isPlaying())
        move(position);
    else
        startGame();
}

void frm8Puzzle::startGame()
{
    playSound(QStringLiteral("sc7_s03"));
    WaitPointer wait;
    const int count = n_ * n_;
    hole_ = count;
    pieces_[count - 1]->clearPicture();
    qint64 attempts = 1;
    for (int i = 0; i < 7; ++i)
        attempts *= n_;
    for (qint64 attempt = 0; attempt < attempts; ++attempt) {
        // A fresh seed for every attempt, as the game always did; the clock
        // is read finely enough that no two attempts share one.
        GameRandom::reseedFromClock();
        const int a = GameRandom::rounded(count);
        const int b = GameRandom::rounded(count);
        if (a == hole_ && adjacent(a, b))
            swapWithHole(b);
    }
    elapsed_ = -1;
    clockTick();
    clockTimer_->start();
}

bool frm8Puzzle::adjacent(int p, int q) const
{
    return q == p - n_ || q == p + n_ || (q == p - 1 && (p - 1) % n_ != 0) || (q == p + 1 && p % n_ != 0);
}

void frm8Puzzle::move(int position)
{
    if (position == hole_)
        return;
    const int count = n_ * n_;
    const bool nextToHole =
        (position - n_ >= 1 && position - n_ == hole_) || (position + n_ <= count && position + n_ == hole_) ||
        ((position - 1) % n_ != 0 && position - 1 == hole_) || (position % n_ != 0 && position + 1 == hole_);
    if (!nextToHole)
        return;
    swapWithHole(position);
    playSound(QStringLiteral("sc7_s04"));
    if (isPlaying() && solved())
        finishGame();
}

void frm8Puzzle::swapWithHole(int position)
{
    const int from = hole_;
    std::swap(board_[position - 1], board_[from - 1]);
    hole_ = position;
    showPiece(from);
    showPiece(position);
}

void frm8Puzzle::showPiece(int position)
{
    PuzzlePiece* piece = pieces_[position - 1];
    if (position == hole_)
        piece->clearPicture();
    else
        piece->setPicture(cells_[board_[position - 1] - 1]);
}

bool frm8Puzzle::solved() const
{
    for (int p = 1; p <= board_.size(); ++p) {
        if (board_[p - 1] != p)
            return false;
    }
    return true;
}

void frm8Puzzle::finishGame()
{
    // The time judged is the time of the last move; the clock goes on while
    // the message is open, and what it shows meanwhile is not the record.
    const qint32 judged = elapsed_;
    const QString stored = GetMachineSetting(settingName(), titleKey_);
    if (!stored.isEmpty() && LeadingNumber(stored) <= judged) {
        tell(kNoRecord);
    } else {
        tell(text("ax_frm8Puzzle_newhiscore"));
        SaveMachineSetting(settingName(), titleKey_, QString::number(judged));
        refreshFastestTime();
    }
    playSound(QStringLiteral("sc7_s02"));
    clockTimer_->stop();
    buildBoard();
}

void frm8Puzzle::clockTick()
{
    ++elapsed_;
    setCaption(clock_, timeText_ + QLatin1Char('\r') + QString::number(elapsed_) + QLatin1Char(' ') + secondsText_);
}

} // namespace kiv
