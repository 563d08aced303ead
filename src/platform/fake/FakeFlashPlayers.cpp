#include "platform/fake/FakeFlashPlayers.h"

#include <QtGlobal>
#include <utility>

namespace kiv::fake {

FakeFlashPlayer::FakeFlashPlayer(std::shared_ptr<FakeFlashPlayerState> state) : state_(std::move(state)) {}

FakeFlashPlayer::~FakeFlashPlayer()
{
    state_->destroyed = true;
}

void FakeFlashPlayer::setMovie(const QString& localPath)
{
    record(QStringLiteral("setMovie ") + localPath);
    state_->status.playing = false;
    state_->status.totalFrames = 0;
    showFrame(0);
}

void FakeFlashPlayer::play()
{
    record(QStringLiteral("play"));
    state_->status.playing = true;
}

void FakeFlashPlayer::stop()
{
    record(QStringLiteral("stop"));
    state_->status.playing = false;
}

void FakeFlashPlayer::forward()
{
    record(QStringLiteral("forward"));
    state_->status.playing = false;
    showFrame(state_->status.currentFrame + 1);
}

void FakeFlashPlayer::back()
{
    record(QStringLiteral("back"));
    state_->status.playing = false;
    showFrame(state_->status.currentFrame - 1);
}

void FakeFlashPlayer::setFrameNumber(qint32 frame)
{
    record(QStringLiteral("setFrameNumber %1").arg(frame));
    showFrame(frame);
}

void FakeFlashPlayer::setVisible(bool visible)
{
    record(QStringLiteral("setVisible %1").arg(visible));
    state_->status.visible = visible;
}

void FakeFlashPlayer::setGeometry(const QRect& rectangle)
{
    record(QStringLiteral("setGeometry"));
    state_->status.geometry = rectangle;
}

void FakeFlashPlayer::load(qint32 totalFrames)
{
    state_->status.totalFrames = totalFrames;
    showFrame(0);
}

void FakeFlashPlayer::setReadyState(qint32 readyState)
{
    if (std::exchange(state_->status.readyState, readyState) != readyState)
        emit readyStateChanged(readyState);
}

void FakeFlashPlayer::playTo(qint32 frame, bool stillPlaying)
{
    showFrame(frame);
    state_->status.playing = stillPlaying;
}

void FakeFlashPlayer::record(const QString& call)
{
    state_->calls.append(call);
    if (failure)
        throw *failure;
}

void FakeFlashPlayer::showFrame(qint32 frame)
{
    const qint32 shown = qBound(0, frame, qMax(0, state_->status.totalFrames - 1));
    state_->status.currentFrame = shown;
    state_->status.frameNumber = shown;
}

std::unique_ptr<FlashPlayer> FakeFlashPlayers::create(QWidget&)
{
    states.push_back(std::make_shared<FakeFlashPlayerState>());
    auto player = std::make_unique<FakeFlashPlayer>(states.back());
    players.append(player.get());
    return player;
}

} // namespace kiv::fake
