#pragma once

#include "platform/FlashPlayer.h"

#include <functional>
#include <memory>

class QWebEngineProfile;

namespace kiv::ruffle {

class FlashPage;
struct FlashPageState;

// A Flash player on Ruffle in a WebEngine page (FlashPage), made when the
// first movie is given.
//
// The page answers later than the control asks (the control polls once a
// frame and steps frames in a row), so the player answers from a
// state of its own: each operation applies its plain effect to that state
// at once (a step forward reads back as the next frame, play as playing),
// and sends the page a numbered command. The page reports its state after
// every change and every command, with the number of the last command it
// has carried out; a report that predates the last command sent is
// dropped, and the others replace the state. So the state is the page's
// except for the commands the page has not carried out yet.
//
// An ActionScript 3 movie plays without the wrapper, in Ruffle itself: it
// plays, halts and goes back to its first frame (loaded again), and does
// not step (Status::steps); its frame shown stays 0, its length is its
// header's.
//
// A movie that the wrapper cannot load (its file gone, its content
// broken) goes back to ready state 0 with a notification, which tells a
// fault; for an ActionScript 3 movie Ruffle shows its own message.
//
// A file that is not a movie the player can play (see SwfHeader) loads
// nothing: the ready state stays 0, with no frames, and the operations do
// nothing. A new movie starts at ready state 0 without a notification;
// reaching 3 and 4 is notified, 4 always after 3. When the page goes (its
// renderer ended) the movie goes with it, without a notification.
class RuffleFlashPlayer : public FlashPlayer {
    Q_OBJECT
public:
    // `profile` gives the profile of the page when it is made; the page's
    // files are in `runtimeFolder` (FlashRuntime).
    RuffleFlashPlayer(std::function<QWebEngineProfile&()> profile, const QString& runtimeFolder, QWidget& parent);
    ~RuffleFlashPlayer() override;

    Status status() const override { return status_; }
    bool isPlaying() const override { return status_.playing; }
    void setMovie(const QString& localPath) override;
    void play() override;
    void stop() override;
    void forward() override;
    void back() override;
    void setFrameNumber(qint32 frame) override;
    void setVisible(bool visible) override;
    void setGeometry(const QRect& rectangle) override;

private:
    FlashPage& page();
    void command(const QString& name, qint32 argument = 0);
    void showFrame(qint32 frame);
    void noMovie();
    void take(const FlashPageState& state);
    void reachReadyState(qint32 readyState);

    std::function<QWebEngineProfile&()> profile_;
    QString runtimeFolder_;
    QWidget& parent_;
    std::unique_ptr<FlashPage> page_;
    Status status_;
    // A movie has been given to the page.
    bool opened_ = false;
    // The number of the last command sent.
    quint32 sent_ = 0;
};

} // namespace kiv::ruffle
