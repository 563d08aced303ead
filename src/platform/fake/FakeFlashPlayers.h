#pragma once

#include "../FlashPlayer.h"
#include "../KivError.h"
#include "../KivExport.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace kiv::fake {

// What a fake Flash player was told, kept for the test to read, also after
// the player is gone.
struct KIV_EXPORT FakeFlashPlayerState {
    FlashPlayer::Status status;
    // Every operation in order, by name, with its argument where it has one.
    QStringList calls;
    bool destroyed = false;
};

// A Flash player for the controls' logic. Operations take their plain
// effect at once (play and stop set the playing flag; forward, back and a
// frame set move the frame shown within the movie and halt it); the ready
// state, the movie's length and the frame it has played to are the test's.
// Both "is it playing" reads answer the playing flag.
class KIV_EXPORT FakeFlashPlayer : public FlashPlayer {
    Q_OBJECT
public:
    explicit FakeFlashPlayer(std::shared_ptr<FakeFlashPlayerState> state);
    ~FakeFlashPlayer() override;

    Status status() const override { return state_->status; }
    bool isPlaying() const override { return state_->status.playing; }
    void setMovie(const QString& localPath) override;
    void play() override;
    void stop() override;
    void forward() override;
    void back() override;
    void setFrameNumber(qint32 frame) override;
    void setVisible(bool visible) override;
    void setGeometry(const QRect& rectangle) override;

    // A movie of `totalFrames` frames has loaded, at its first frame.
    void load(qint32 totalFrames);
    // The ready state, with its notification when it changes.
    void setReadyState(qint32 readyState);
    // Playing has got to `frame`, or has stopped there.
    void playTo(qint32 frame, bool stillPlaying);

    const FakeFlashPlayerState& state() const { return *state_; }
    // While set, every operation is recorded and then raises this error.
    std::optional<KivError> failure;

private:
    void record(const QString& call);
    void showFrame(qint32 frame);
    std::shared_ptr<FakeFlashPlayerState> state_;
};

// Makes fake Flash players and keeps track of them for the test.
class KIV_EXPORT FakeFlashPlayers : public FlashPlayers {
public:
    std::unique_ptr<FlashPlayer> create(QWidget& parent) override;

    // Every player made, oldest first; nullptr once destroyed.
    QList<QPointer<FakeFlashPlayer>> players;
    std::vector<std::shared_ptr<FakeFlashPlayerState>> states;
};

} // namespace kiv::fake
