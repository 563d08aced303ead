#include "games/frmGuessWho.h"
#include "games/frmGuessWho_p.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/StretchedPicture.h"
#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivPicture.h"
#include "common/kivRegistry.h"
#include "common/kivScrollbox.h"
#include "common/kivapp.h"
#include "games/GameRandom.h"
#include "games/GameRequirements.h"
#include "games/GamesConsole.h"
#include "games/GuessWhoPictures.h"
#include "games/Manifests.h"
#include "games/WaitPointer.h"
#include "platform/KivError.h"
#include "platform/MessagePresenter.h"

#include <QLabel>
#include <QTimer>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmGuessWho");

const QString kHighScore = QStringLiteral("GuessWho");
constexpr int kRevealMs = 2000;
const QRect kPictureArea(47, 45, 240, 180);

// What a right pick earns at each reveal stage, and how far the cover's
// ellipse is inset from the picture's edges then (stage 6 has no cover).
constexpr qint32 kPoints[] = {10, 6, 4, 3, 2, 1, 0};
constexpr int kInsets[] = {0, 10, 20, 35, 50, 70};
constexpr qint16 kRevealedStage = 6;

} // namespace

const TitleManifest::Entries& manifests::frmGuessWho()
{
    static const TitleManifest::Entries requirements{QStringLiteral("frmGuessWho"),
                                                     {
                                                         GameText(kComponent, "ax_frmGuessWho_score"),
                                                         GameText(kComponent, "ax_frmGuessWho_round"),
                                                         GameText(kComponent, "ax_frmGuessWho_points"),
                                                         GameText(kComponent, "ax_frmGuessWho_hiscore"),
                                                         GameText(kComponent, "ax_frmGuessWho_start"),
                                                         GameText(kComponent, "ax_frmGuessWho_wrong"),
                                                         GameText(kComponent, "ax_frmGuessWho_wronghiscore"),
                                                         GameText(kComponent, "ax_frmGuessWho_finished"),
                                                         GameText(kComponent, "ax_frmGuessWho_finishedhiscore"),
                                                         GameText(kComponent, "ax_frmGuessWho_outoftime"),
                                                         GameText(kComponent, "ax_frmGuessWho_nocd"),
                                                         GameSound(kComponent, "sc7_s05"),
                                                         GameSound(kComponent, "sc7_s06"),
                                                         GameSound(kComponent, "sc7_s07"),
                                                     }};
    return requirements;
}

frmGuessWho::frmGuessWho(QWidget* owner) : GameWindow(owner), d(std::make_unique<frmGuessWhoPrivate>())
{
    setWindowTitle(QStringLiteral("Guess who"));
    d->picture_ = new StretchedPicture(this, StretchedPicture::Background::Transparent);
    d->picture_->setObjectName(QStringLiteral("pic"));
    d->picture_->setGeometry(kPictureArea);
    d->cover_ = new QWidget(this);
    d->cover_->setObjectName(QStringLiteral("picture_reveal"));
    d->cover_->setGeometry(kPictureArea);
    d->cover_->setAutoFillBackground(true);
    QPalette black = d->cover_->palette();
    black.setColor(QPalette::Window, Qt::black);
    d->cover_->setPalette(black);
    d->names_ = new kivScrollbox(this);
    d->names_->setObjectName(QStringLiteral("Scrollbox"));
    d->names_->setGeometry(kSize.width() - 250, 45, 200, kSize.height() - 145);
    connect(d->names_, &kivScrollbox::CloseClicked, this, &frmGuessWho::picked);
    d->score_ = addTextLabel("Label_score", {88, 272, 145, 17}, 9, true, Qt::AlignLeft | Qt::AlignTop);
    d->round_ = addTextLabel("Label_round", {88, 296, 137, 17}, 9, true, Qt::AlignLeft | Qt::AlignTop);
    d->highScoreLine_ = addTextLabel("Label_highscore", {88, 320, 145, 25}, 9, true, Qt::AlignLeft | Qt::AlignTop);
    addCloseButton(GamesConsole::kCloseAt);
    d->startTimer_ = addTimer("Timer_start", 1);
    connect(d->startTimer_, &QTimer::timeout, this, &frmGuessWho::startTick);
    d->revealTimer_ = addTimer("Timer_remove_square", kRevealMs);
    connect(d->revealTimer_, &QTimer::timeout, this, &frmGuessWho::revealStep);
}

frmGuessWho::~frmGuessWho() = default;

void frmGuessWho::start(KIVDatabase& pDB, const QString& pApppath, const QString& pDirectory, const QString& pFileExt,
                        const QString& pTable)
{
    d->db_ = &pDB;
    setAppPath(pApppath);
    d->directory_ = pDirectory;
    d->extension_ = pFileExt;
    loadSkin(GamesConsole::kBackground, {{QStringLiteral("close_up"), GamesConsole::kCloseUp},
                                         {QStringLiteral("close_down"), GamesConsole::kCloseDown}});
    button(QStringLiteral("close"))->showUp();
    // The table's name comes from the host: quoted, it can only name a table.
    d->people_ = pDB.OpenRsFullUpdate(QStringLiteral("SELECT id, title, imagecount FROM %1 WHERE imagecount > 0 "
                                                     "ORDER BY title")
                                          .arg(quoteIdentifier(pTable)));
    d->pointsText_ = text("ax_frmGuessWho_points");
    d->roundText_ = text("ax_frmGuessWho_round");
    d->scoreText_ = text("ax_frmGuessWho_score");
    d->highScoreLineText_ = text("ax_frmGuessWho_hiscore");
    d->titleKey_ = GetData(pDB, QStringLiteral("registrypath"));
    newGame();
    d->startTimer_->start();
    showModal();
}

QString frmGuessWho::text(const char* id) const
{
    return GetString(*d->db_, QLatin1String(id));
}

void frmGuessWho::startTick()
{
    // Once only: the tick waits in the start message, during which the
    // timer must not run the welcome again.
    d->startTimer_->stop();
    if (std::exchange(d->startShown_, true))
        return;
    tell(text("ax_frmGuessWho_start"));
    nextPicture();
}

void frmGuessWho::newGame()
{
    d->highScore_ = GetMachineSetting(kHighScore, d->titleKey_);
    // No best score yet: a dash, without the points word ("Best: -").
    const bool none = d->highScore_.isEmpty();
    if (none)
        d->highScore_ = QStringLiteral("-");
    setCaption(d->highScoreLine_, d->highScoreLineText_ + QLatin1Char(' ') + d->highScore_ +
                                      (none ? QString() : QLatin1Char(' ') + d->pointsText_));
    d->names_->clear();
    if (hasPeople()) {
        for (d->people_->moveFirst(); !d->people_->isEOF(); d->people_->moveNext())
            d->names_->add(d->people_->field(QStringLiteral("id")).toString(),
                           d->people_->field(QStringLiteral("title")).toString(), 2, false);
        d->names_->draw_items();
    }
    d->cover_->clearMask();
    d->turn_ = 0;
    d->pointsOnOffer_ = kPoints[0];
    d->total_ = 0;
    refreshLines();
    d->revealTimer_->stop();
    d->revealTimer_->setInterval(kRevealMs);
}

void frmGuessWho::refreshLines()
{
    setCaption(d->score_,
               d->scoreText_ + QLatin1Char(' ') + QString::number(d->total_) + QLatin1Char(' ') + d->pointsText_);
    setCaption(d->round_, d->roundText_ + QLatin1Char(' ') + QString::number(d->turn_) + QStringLiteral(", ") +
                              QString::number(d->pointsOnOffer_) + QLatin1Char(' ') + d->pointsText_);
}

void frmGuessWho::showWholePicture()
{
    d->revealTimer_->stop();
    d->cover_->hide();
    d->picture_->update();
}

void frmGuessWho::nextPicture()
{
    d->names_->noHighlight();
    d->cover_->clearMask();
    d->cover_->show();
    if (d->names_->count() == 0) {
        showWholePicture();
        playSound(QStringLiteral("sc7_s02"));
        endGame("ax_frmGuessWho_finished", "ax_frmGuessWho_finishedhiscore");
        return;
    }
    const qint32 position = GameRandom::rounded(d->names_->count());
    d->currentKey_ = d->names_->getKeyByID(position).toString();
    if (d->people_)
        d->people_->findFirst(Criteria::equals(QStringLiteral("id"), d->currentKey_));
    if (!d->people_ || d->people_->noMatch()) {
        service<MessagePresenter>().showMessage({QString(), QStringLiteral("No match")});
        // The name can still be picked; there is just no picture of it.
        d->source_ = QPixmap();
        d->picture_->setPicture(d->source_);
    } else {
        const qint32 pictures = GuessWhoPictureCount(d->people_->field(QStringLiteral("imagecount")));
        if (!showPicture(d->currentKey_, GameRandom::rounded(pictures)))
            return;
    }
    d->stage_ = 0;
    ++d->turn_;
    if (GetUserSetting(QStringLiteral("Testing"), kGlobalKey) == QLatin1String("Yes"))
        service<MessagePresenter>().showMessage({QString(), d->names_->getItemByKey(d->currentKey_).toString()});
    revealStep();
    if (!isUnloaded())
        d->revealTimer_->start();
}

bool frmGuessWho::showPicture(const QVariant& id, qint32 pictureNumber)
{
    const QString file = GuessWhoPictureFile(id, pictureNumber, d->extension_);
    // The disc prompt waits in message boxes: no reveal step meanwhile.
    const bool revealing = d->revealTimer_->isActive();
    d->revealTimer_->stop();
    const QString path = ResolveMediaPath(*d->db_, appPath(), d->directory_, file);
    if (path.isEmpty()) {
        tell(text("ax_frmGuessWho_nocd"));
        unload();
        d->picture_->hide();
        return false;
    }
    d->picture_->show();
    if (revealing)
        d->revealTimer_->start();
    try {
        d->source_ = LoadPicture(path);
    } catch (const KivError&) {
        d->source_ = QPixmap(); // a picture that does not decode shows nothing
    }
    d->picture_->setPicture(d->source_);
    return true;
}

void frmGuessWho::revealStep()
{
    WaitPointer wait;
    const bool outOfTime = d->stage_ > kRevealedStage;
    playSound(outOfTime ? QStringLiteral("sc7_s06") : QStringLiteral("sc7_s05"));
    if (outOfTime) {
        wait.restore();
        d->revealTimer_->stop();
        if (ask(text("ax_frmGuessWho_outoftime")))
            newGameAndPicture();
        else
            unload();
        return;
    }
    d->pointsOnOffer_ = kPoints[d->stage_];
    refreshLines();
    if (d->stage_ == kRevealedStage) {
        d->cover_->hide();
    } else {
        const int inset = kInsets[d->stage_];
        d->cover_->setMask(
            QRegion(inset, inset, d->cover_->width() - 2 * inset, d->cover_->height() - 2 * inset, QRegion::Ellipse));
    }
    ++d->stage_;
}

void frmGuessWho::picked(const QString& key)
{
    if (key == d->currentKey_) {
        d->total_ += d->pointsOnOffer_;
        d->names_->remove(key);
        nextPicture();
        return;
    }
    showWholePicture();
    playSound(QStringLiteral("sc7_s07"));
    endGame("ax_frmGuessWho_wrong", "ax_frmGuessWho_wronghiscore");
}

void frmGuessWho::endGame(const char* questionId, const char* recordQuestionId)
{
    bool again;
    if (LeadingNumber(d->highScore_) >= d->total_) {
        again = ask(text(questionId) + QLatin1Char(' ') + QString::number(d->total_));
    } else {
        again = ask(text(recordQuestionId) + QLatin1Char(' ') + QString::number(d->total_));
        SaveMachineSetting(kHighScore, d->titleKey_, QString::number(d->total_));
        // A new game at once, so that its high score line shows the record.
        newGameAndPicture();
        if (isUnloaded())
            return;
    }
    // A title without people would only ask again and again.
    if (again && hasPeople())
        newGameAndPicture();
    else
        unload();
}

bool frmGuessWho::hasPeople() const
{
    return d->people_ && d->people_->recordCount() > 0;
}

void frmGuessWho::newGameAndPicture()
{
    newGame();
    nextPicture();
}

} // namespace kiv
