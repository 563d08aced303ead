#include "platform/ruffle/RuffleFlashPlayer.h"

#include "platform/ruffle/FlashPage.h"
#include "platform/ruffle/SwfHeader.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace kiv::ruffle {
namespace {

constexpr qint32 kInteractive = 3;
constexpr qint32 kComplete = 4;

} // namespace

RuffleFlashPlayer::RuffleFlashPlayer(std::function<QWebEngineProfile&()> profile, const QString& runtimeFolder,
                                     QWidget& parent)
    : profile_(std::move(profile)), runtimeFolder_(runtimeFolder), parent_(parent)
{
}

RuffleFlashPlayer::~RuffleFlashPlayer() = default;

void RuffleFlashPlayer::setMovie(const QString& localPath)
{
    noMovie();
    const std::optional<SwfHeader> header = localPath.isEmpty() ? std::nullopt : SwfHeader::read(localPath);
    if (!header) {
        if (page_)
            page_->close(++sent_);
        if (!localPath.isEmpty()) {
            status_.problem = header ? QStringLiteral("%1 is an ActionScript 3 movie, which this player cannot play")
                                           .arg(QFileInfo(localPath).fileName())
                                     : QStringLiteral("%1 is not a Flash movie this player can read")
                                           .arg(QFileInfo(localPath).fileName());
            emit cannotPlay(status_.problem);
        }
        return;
    }
    page().open(++sent_, *header, localPath);
    opened_ = true;
    status_.framesPerSecond = header->framesPerSecond;
    status_.steps = !header->actionScript3;
}

void RuffleFlashPlayer::play()
{
    if (!opened_)
        return;
    status_.playing = true;
    command(QStringLiteral("play"));
}

void RuffleFlashPlayer::stop()
{
    if (!opened_)
        return;
    status_.playing = false;
    command(QStringLiteral("stop"));
}

void RuffleFlashPlayer::forward()
{
    if (!opened_ || !status_.steps)
        return;
    status_.playing = false;
    showFrame(status_.currentFrame + 1);
    command(QStringLiteral("forward"));
}

void RuffleFlashPlayer::back()
{
    if (!opened_ || !status_.steps)
        return;
    status_.playing = false;
    showFrame(status_.currentFrame - 1);
    command(QStringLiteral("back"));
}

void RuffleFlashPlayer::setFrameNumber(qint32 frame)
{
    if (!opened_ || (!status_.steps && frame != 0))
        return;
    showFrame(frame);
    command(QStringLiteral("frame"), frame);
}

void RuffleFlashPlayer::setVisible(bool visible)
{
    status_.visible = visible;
    if (page_)
        page_->view().setVisible(visible);
}

void RuffleFlashPlayer::setGeometry(const QRect& rectangle)
{
    status_.geometry = rectangle;
    if (page_)
        page_->view().setGeometry(rectangle);
}

FlashPage& RuffleFlashPlayer::page()
{
    if (!page_) {
        page_ = std::make_unique<FlashPage>(profile_(), runtimeFolder_, parent_);
        page_->view().setGeometry(status_.geometry);
        page_->view().setVisible(status_.visible);
        connect(page_.get(), &FlashPage::stateArrived, this, &RuffleFlashPlayer::take);
        connect(page_.get(), &FlashPage::ended, this, &RuffleFlashPlayer::noMovie);
    }
    return *page_;
}

void RuffleFlashPlayer::command(const QString& name, qint32 argument)
{
    page_->send(++sent_, name, argument);
}

void RuffleFlashPlayer::showFrame(qint32 frame)
{
    const qint32 shown = qBound(0, frame, qMax(0, status_.totalFrames - 1));
    status_.currentFrame = shown;
    status_.frameNumber = shown;
}

void RuffleFlashPlayer::noMovie()
{
    opened_ = false;
    status_.problem.clear();
    status_.readyState = 0;
    status_.playing = false;
    status_.totalFrames = 0;
    status_.framesPerSecond = 0;
    status_.steps = true;
    showFrame(0);
}

void RuffleFlashPlayer::take(const FlashPageState& state)
{
    // A report from before the last command would undo what the commands
    // since have done to the state.
    if (state.applied != sent_ || !opened_)
        return;
    if (state.readyState < 0) {
        // A fault, which a notified 0 tells.
        noMovie();
        emit readyStateChanged(0);
        return;
    }
    status_.playing = state.playing;
    status_.totalFrames = qMax(0, state.totalFrames);
    showFrame(state.currentFrame);
    reachReadyState(state.readyState);
}

void RuffleFlashPlayer::reachReadyState(qint32 readyState)
{
    const QPointer<RuffleFlashPlayer> alive(this);
    if (readyState == kComplete && status_.readyState < kInteractive) {
        status_.readyState = kInteractive;
        emit readyStateChanged(kInteractive);
        if (!alive)
            return;
    }
    if (std::exchange(status_.readyState, readyState) != readyState)
        emit readyStateChanged(readyState);
}

} // namespace kiv::ruffle
