#pragma once

#include "../KivError.h"
#include "../KivExport.h"
#include "../MediaPlayer.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace kiv::fake {

// What a fake media player was told, kept for the test to read, also after
// the player is gone.
struct KIV_EXPORT FakeMediaPlayerState {
    MediaPlayer::Status status;
    // Every operation in order, by name, with its argument where it has one
    // ("open /t/v.kiv", "setPosition 1.5", "play").
    QStringList calls;
    bool destroyed = false;
};

// A media player for the controls' logic. Each operation takes its plain
// effect at once, with the notifications a player gives (open: Loading;
// play, pause, stop on a loaded file: Playing, Paused, Stopped; unload:
// Uninitialized; a position set is the position); the test plays the part
// of the file: it finishes loading, reaches the end, or sets any state.
class KIV_EXPORT FakeMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    explicit FakeMediaPlayer(std::shared_ptr<FakeMediaPlayerState> state);
    ~FakeMediaPlayer() override;

    Status status() const override { return state_->status; }
    void open(const QString& localPath) override;
    void unload() override;
    void setAutoStart(bool on) override;
    void setShowsControls(bool on) override;
    void play() override;
    void pause() override;
    void stop() override;
    void setPosition(double seconds) override;
    void setVolume(qint32 hundredthsOfDecibel) override;
    void setDisplaySize(qint32 displaySize) override;
    void setVisible(bool visible) override;
    void setGeometry(const QRect& rectangle) override;

    // The file has loaded: Interactive, then Complete, the position 0 unless
    // one was set, and Playing when automatic start is on.
    void finishLoading(double duration);
    // The file did not load: Uninitialized, no position.
    void failLoading();
    // Playing has reached the end: the position is the duration, Stopped.
    void reachEnd();
    // Any state, with its notification when it changes.
    void setReadyState(qint32 readyState);
    void setPlayState(qint32 playState);
    // Playing has got to `seconds` (no notification: positions have none).
    void playTo(double seconds) { state_->status.position = seconds; }

    const FakeMediaPlayerState& state() const { return *state_; }
    // While set, every operation is recorded and then raises this error.
    std::optional<KivError> failure;

private:
    void record(const QString& call);
    std::shared_ptr<FakeMediaPlayerState> state_;
};

// Makes fake media players and keeps track of them for the test.
class KIV_EXPORT FakeMediaPlayers : public MediaPlayers {
public:
    std::unique_ptr<MediaPlayer> create(QWidget& parent) override;

    // Every player made, oldest first; nullptr once destroyed.
    QList<QPointer<FakeMediaPlayer>> players;
    std::vector<std::shared_ptr<FakeMediaPlayerState>> states;
};

} // namespace kiv::fake
