#include "platform/null/NullFlashPlayers.h"

namespace kiv {
namespace {

class NullFlashPlayer : public FlashPlayer {
public:
    Status status() const override { return status_; }
    bool isPlaying() const override { return false; }
    void setMovie(const QString&) override {}
    void play() override {}
    void stop() override {}
    void forward() override {}
    void back() override {}
    void setFrameNumber(qint32) override {}
    void setVisible(bool visible) override { status_.visible = visible; }
    void setGeometry(const QRect& rectangle) override { status_.geometry = rectangle; }

private:
    Status status_;
};

} // namespace

std::unique_ptr<FlashPlayer> NullFlashPlayers::create(QWidget&)
{
    return std::make_unique<NullFlashPlayer>();
}

} // namespace kiv
