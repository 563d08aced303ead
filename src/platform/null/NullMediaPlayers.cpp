#include "platform/null/NullMediaPlayers.h"

#include <algorithm>

namespace kiv {
namespace {

class NullMediaPlayer : public MediaPlayer {
public:
    Status status() const override { return status_; }
    void open(const QString&) override
    {
        setReadyState(Loading);
        setReadyState(Uninitialized);
    }
    void unload() override { setReadyState(Uninitialized); }
    void setAutoStart(bool on) override { status_.autoStart = on; }
    void setShowsControls(bool on) override { status_.showsControls = on; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    void setPosition(double) override {}
    void setVolume(qint32 hundredthsOfDecibel) override { status_.volume = std::clamp(hundredthsOfDecibel, -10000, 0); }
    void setDisplaySize(qint32 displaySize) override { status_.displaySize = displaySize; }
    void setVisible(bool visible) override { status_.visible = visible; }
    void setGeometry(const QRect& rectangle) override { status_.geometry = rectangle; }

private:
    void setReadyState(qint32 state)
    {
        if (status_.readyState == state)
            return;
        status_.readyState = state;
        emit readyStateChanged(state);
    }

    Status status_;
};

} // namespace

std::unique_ptr<MediaPlayer> NullMediaPlayers::create(QWidget&)
{
    return std::make_unique<NullMediaPlayer>();
}

} // namespace kiv
