#include "platform/fake/FakeMediaPlayers.h"

#include <QtGlobal>

namespace kiv::fake {

FakeMediaPlayer::FakeMediaPlayer(std::shared_ptr<FakeMediaPlayerState> state) : state_(std::move(state)) {}

FakeMediaPlayer::~FakeMediaPlayer()
{
    state_->destroyed = true;
}

void FakeMediaPlayer::open(const QString& localPath)
{
    record(QStringLiteral("open ") + localPath);
    state_->status.position = -1;
    state_->status.duration = 0;
    setPlayState(Stopped);
    setReadyState(Loading);
}

void FakeMediaPlayer::unload()
{
    record(QStringLiteral("unload"));
    state_->status.position = -1;
    state_->status.duration = 0;
    setPlayState(Stopped);
    setReadyState(Uninitialized);
}

void FakeMediaPlayer::setAutoStart(bool on)
{
    record(QStringLiteral("setAutoStart %1").arg(on));
    state_->status.autoStart = on;
}

void FakeMediaPlayer::setShowsControls(bool on)
{
    record(QStringLiteral("setShowsControls %1").arg(on));
    state_->status.showsControls = on;
}

void FakeMediaPlayer::play()
{
    record(QStringLiteral("play"));
    if (state_->status.readyState >= Interactive)
        setPlayState(Playing);
}

void FakeMediaPlayer::pause()
{
    record(QStringLiteral("pause"));
    if (state_->status.readyState >= Interactive)
        setPlayState(Paused);
}

void FakeMediaPlayer::stop()
{
    record(QStringLiteral("stop"));
    if (state_->status.readyState >= Interactive)
        setPlayState(Stopped);
}

void FakeMediaPlayer::setPosition(double seconds)
{
    record(QStringLiteral("setPosition %1").arg(seconds));
    Status& status = state_->status;
    if (status.readyState >= Interactive)
        status.position = qBound(0.0, seconds, status.duration);
    else if (status.readyState == Loading)
        status.position = seconds;
}

void FakeMediaPlayer::setVolume(qint32 hundredthsOfDecibel)
{
    record(QStringLiteral("setVolume %1").arg(hundredthsOfDecibel));
    state_->status.volume = qBound(-10000, hundredthsOfDecibel, 0);
}

void FakeMediaPlayer::setDisplaySize(qint32 displaySize)
{
    record(QStringLiteral("setDisplaySize %1").arg(displaySize));
    state_->status.displaySize = displaySize;
}

void FakeMediaPlayer::setVisible(bool visible)
{
    record(QStringLiteral("setVisible %1").arg(visible));
    state_->status.visible = visible;
}

void FakeMediaPlayer::setGeometry(const QRect& rectangle)
{
    record(QStringLiteral("setGeometry"));
    state_->status.geometry = rectangle;
}

void FakeMediaPlayer::finishLoading(double duration)
{
    Status& status = state_->status;
    status.duration = duration;
    status.position = status.position < 0 ? 0 : qBound(0.0, status.position, duration);
    setReadyState(Interactive);
    setReadyState(Complete);
    if (status.autoStart)
        setPlayState(Playing);
}

void FakeMediaPlayer::failLoading()
{
    state_->status.position = -1;
    setReadyState(Uninitialized);
}

void FakeMediaPlayer::reachEnd()
{
    state_->status.position = state_->status.duration;
    setPlayState(Stopped);
}

void FakeMediaPlayer::setReadyState(qint32 readyState)
{
    if (std::exchange(state_->status.readyState, readyState) != readyState)
        emit readyStateChanged(readyState);
}

void FakeMediaPlayer::setPlayState(qint32 playState)
{
    const qint32 old = std::exchange(state_->status.playState, playState);
    if (old != playState)
        emit playStateChanged(old, playState);
}

void FakeMediaPlayer::record(const QString& call)
{
    state_->calls.append(call);
    if (failure)
        throw *failure;
}

std::unique_ptr<MediaPlayer> FakeMediaPlayers::create(QWidget&)
{
    states.push_back(std::make_shared<FakeMediaPlayerState>());
    auto player = std::make_unique<FakeMediaPlayer>(states.back());
    players.append(player.get());
    return player;
}

} // namespace kiv::fake
