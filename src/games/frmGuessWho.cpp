#include "games/frmGuessWho.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/StretchedPicture.h"
#include "common/TitleManifest.h"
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
#include "games/WaitPointer.h"
#include "platform/KivError.h"
#include "platform/MessagePresenter.h"

#include <QLabel>
#include <QTimer>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmGuessWho");

const TitleManifest::Entries requirements{QStringLiteral("frmGuessWho"),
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

const QString kHighScore = QStringLiteral("GuessWho");
constexpr int kRevealMs = 2000;
const QRect kPictureArea(47, 45, 240, 180);

// What a right pick earns at each reveal stage, and how far the cover's
// ellipse is inset from the picture's edges then (stage 6 has no cover).
constexpr qint32 kPoints[] = {10, 6, 4, 3, 2, 1, 0};
constexpr int kInsets[] = {0, 10, 20, 35, 50, 70};
constexpr qint16 kRevealedStage = 6;

} // namespace

frmGuessWho::frmGuessWho(QWidget* owner) : GameWindow(owner)
{
    setWindowTitle(QStringLiteral("Guess who"));
    picture_ = new StretchedPicture(this, StretchedPicture::Background::Transparent);
    picture_->setObjectName(QStringLiteral("pic"));
    picture_->setGeometry(kPictureArea);
    cover_ = new QWidget(this);
    cover_->setObjectName(QStringLiteral("picture_reveal"));
    cover_->setGeometry(kPictureArea);
    cover_->setAutoFillBackground(true);
    QPalette black = cover_->palette();
    black.setColor(QPalette::Window, Qt::black);
    cover_->setPalette(black);
    names_ = new kivScrollbox(this);
    names_->setObjectName(QStringLiteral("Scrollbox"));
    names_->setGeometry(kSize.width() - 250, 45, 200, kSize.height() - 145);
    connect(names_, &kivScrollbox::CloseClicked, this, &frmGuessWho::picked);
    score_ = addTextLabel("Label_score", {88, 272, 145, 17}, 9, true, Qt::AlignLeft | Qt::AlignTop);
    round_ = addTextLabel("Label_round", {88, 296, 137, 17}, 9, true, Qt::AlignLeft | Qt::AlignTop);
    highScoreLine_ = addTextLabel("Label_highscore", {88, 320, 145, 25}, 9, true, Qt::AlignLeft | Qt::AlignTop);
    addCloseButton(GamesConsole::kCloseAt);
    startTimer_ = addTimer("Timer_start", 1);
    connect(startTimer_, &QTimer::timeout, this, &frmGuessWho::startTick);
    revealTimer_ = addTimer("Timer_remove_square", kRevealMs);
    connect(revealTimer_, &QTimer::timeout, this, &frmGuessWho::revealStep);
}

frmGuessWho::~frmGuessWho() = default;

void frmGuessWho::start(KIVDatabase& pDB, const QString& pApppath, const QString& pDirectory, const QString& pFileExt,
                        const QString& pTable)
{
    db_ = &pDB;
    setAppPath(pApppath);
    directory_ = pDirectory;
    extension_ = pFileExt;
    loadSkin(GamesConsole::kBackground, {{QStringLiteral("close_up"), GamesConsole::kCloseUp},
                                         {QStringLiteral("close_down"), GamesConsole::kCloseDown}});
    button(QStringLiteral("close"))->showUp();
    // The table's name comes from the host: quoted, it can only name a table.
    people_ = pDB.OpenRsFullUpdate(QStringLiteral("SELECT id, title, imagecount FROM %1 WHERE imagecount > 0 "
                                                  "ORDER BY title")
                                       .arg(quoteIdentifier(pTable)));
    pointsText_ = text("ax_frmGuessWho_points");
    roundText_ = text("ax_frmGuessWho_round");
    scoreText_ = text("ax_frmGuessWho_score");
    highScoreLineText_ = text("ax_frmGuessWho_hiscore");
    titleKey_ = GetData(pDB, QStringLiteral("registrypath"));
    newGame();
    startTimer_->start();
    showModal();
}

QString frmGuessWho::text(const char* id) const
{
    return GetString(*db_, QLatin1String(id));
}

void frmGuessWho::startTick()
{
    // Once only: the tick waits in the start message, during which the
    // timer must not run the welcome again.
    startTimer_->stop();
    if (std::exchange(startShown_, true))
        return;
    tell(text("ax_frmGuessWho_start"));
    nextPicture();
}

void frmGuessWho::newGame()
{
    highScore_ = GetMachineSetting(kHighScore, titleKey_);
    if (highScore_.isEmpty())
        highScore_ = QStringLiteral("-");
    setCaption(highScoreLine_, highScoreLineText_ + QLatin1Char(' ') + highScore_ + QLatin1Char(' ') + pointsText_);
    names_->clear();
    if (hasPeople()) {
        for (people_->moveFirst(); !people_->isEOF(); people_->moveNext())
            names_->add(people_->field(QStringLiteral("id")).toString(),
                        people_->field(QStringLiteral("title")).toString(), 2, false);
        names_->draw_items();
    }
    cover_->clearMask();
    turn_ = 0;
    pointsOnOffer_ = kPoints[0];
    total_ = 0;
    refreshLines();
    revealTimer_->stop();
    revealTimer_->setInterval(kRevealMs);
}

void frmGuessWho::refreshLines()
{
    setCaption(score_, scoreText_ + QLatin1Char(' ') + QString::number(total_) + QLatin1Char(' ') + pointsText_);
    setCaption(round_, roundText_ + QLatin1Char(' ') + QString::number(turn_) + QStringLiteral(", ") +
                           QString::number(pointsOnOffer_) + QLatin1Char(' ') + pointsText_);
}

void frmGuessWho::showWholePicture()
{
    revealTimer_->stop();
    cover_->hide();
    picture_->update();
}

void frmGuessWho::nextPicture()
{
    names_->noHighlight();
    cover_->clearMask();
    cover_->show();
    if (names_->count() == 0) {
        showWholePicture();
        playSound(QStringLiteral("sc7_s02"));
        endGame("ax_frmGuessWho_finished", "ax_frmGuessWho_finishedhiscore");
        return;
    }
    const qint32 position = GameRandom::rounded(names_->count());
    currentKey_ = names_->getKeyByID(position).toString();
    if (people_)
        people_->findFirst(Criteria::equals(QStringLiteral("id"), currentKey_));
    if (!people_ || people_->noMatch()) {
        service<MessagePresenter>().showMessage({QString(), QStringLiteral("No match")});
        // The name can still be picked; there is just no picture of it.
        source_ = QPixmap();
        picture_->setPicture(source_);
    } else {
        const qint32 pictures = GuessWhoPictureCount(people_->field(QStringLiteral("imagecount")));
        if (!showPicture(currentKey_, GameRandom::rounded(pictures)))
            return;
    }
    stage_ = 0;
    ++turn_;
    if (GetUserSetting(QStringLiteral("Testing"), kGlobalKey) == QLatin1String("Yes"))
        service<MessagePresenter>().showMessage({QString(), names_->getItemByKey(currentKey_).toString()});
    revealStep();
    if (!isUnloaded())
        revealTimer_->start();
}

bool frmGuessWho::showPicture(const QVariant& id, qint32 pictureNumber)
{
    const QString file = GuessWhoPictureFile(id, pictureNumber, extension_);
    // The disc prompt waits in message boxes: no reveal step meanwhile.
    const bool revealing = revealTimer_->isActive();
    revealTimer_->stop();
    const QString path = ResolveMediaPath(*db_, appPath(), directory_, file);
    if (path.isEmpty()) {
        tell(text("ax_frmGuessWho_nocd"));
        unload();
        picture_->hide();
        return false;
    }
    picture_->show();
    if (revealing)
        revealTimer_->start();
    try {
        source_ = LoadPicture(path);
    } catch (const KivError&) {
        source_ = QPixmap(); // a picture that does not decode shows nothing
    }
    picture_->setPicture(source_);
    return true;
}

void frmGuessWho::revealStep()
{
    WaitPointer wait;
    const bool outOfTime = stage_ > kRevealedStage;
    playSound(outOfTime ? QStringLiteral("sc7_s06") : QStringLiteral("sc7_s05"));
    if (outOfTime) {
        wait.restore();
        revealTimer_->stop();
        if (ask(text("ax_frmGuessWho_outoftime")))
            newGameAndPicture();
        else
            unload();
        return;
    }
    pointsOnOffer_ = kPoints[stage_];
    refreshLines();
    if (stage_ == kRevealedStage) {
        cover_->hide();
    } else {
        const int inset = kInsets[stage_];
        cover_->setMask(
            QRegion(inset, inset, cover_->width() - 2 * inset, cover_->height() - 2 * inset, QRegion::Ellipse));
    }
    ++stage_;
}

void frmGuessWho::picked(const QString& key)
{
    if (key == currentKey_) {
        total_ += pointsOnOffer_;
        names_->remove(key);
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
    if (LeadingNumber(highScore_) >= total_) {
        again = ask(text(questionId) + QLatin1Char(' ') + QString::number(total_));
    } else {
        again = ask(text(recordQuestionId) + QLatin1Char(' ') + QString::number(total_));
        SaveMachineSetting(kHighScore, titleKey_, QString::number(total_));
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
    return people_ && people_->recordCount() > 0;
}

void frmGuessWho::newGameAndPicture()
{
    newGame();
    nextPicture();
}

} // namespace kiv
