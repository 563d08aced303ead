#pragma once

#include "platform/MediaPlayer.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <atomic>
#include <memory>
#include <optional>

struct mpv_event;
struct mpv_event_property;
struct mpv_handle;

namespace kiv::mpv {

class MpvFrameRenderer;
class MpvVideoSurface;

// mpv options by name and value, set in their order.
using MpvOptions = QList<QPair<QByteArray, QByteArray>>;

// mpv's volume (its scale is cubic, 100 full) of a volume in hundredths of
// a decibel; -10000 and below are silence.
double mpvVolume(qint32 hundredthsOfDecibel);

// A media player on a core of its own: mpv plays the file and renders each
// frame in software, on a thread of the player's own, into a picture that
// the player's surface paints.
//
// mpv answers every request on its own threads; the player keeps its own
// view of the state, set at once by its operations and corrected by mpv's
// events, so that what the owner reads never waits for mpv:
// - the ready state is Loading from open() until mpv has loaded the file,
//   Interactive once it has, Complete at its first picture, and
//   Uninitialized when mpv gives up on the file;
// - the play state comes from mpv's pause, end-of-file, speed and direction,
//   with the player's own stop on top (a stop pauses and stays; mpv's own
//   stop would unload the file);
// - a position set is the position until mpv has landed on it; one set
//   while loading is sent once the file has loaded; a video paused on its
//   end (mpv keeps it open there) reports its duration;
// - the duration is read from mpv as the file loads; a bare video stream
//   has none, and mpv's estimate grows as it reads, until the player has
//   rested on the end and knows it.
// Events for a file replaced since are recognised by their playlist entry
// and ignored.
class MpvMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    MpvMediaPlayer(QWidget& parent, const MpvOptions& options);
    // Returns at once: the core is shut down on a thread of its own.
    ~MpvMediaPlayer() override;

    Status status() const override;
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

private:
    static void wakeUp(void* player);
    void drainEvents();
    void showFrame();
    void handleEvent(const mpv_event& event);
    void handleCommandReply(const mpv_event& event);
    void handleProperty(quint64 id, const mpv_event_property& property);
    void fileLoaded();
    void playbackRestarted();
    // Resting on the end, the position mpv reports is the end.
    void noteEnd();
    void loadFailed(const char* reason);
    void forgetFile();
    bool restsOnEnd() const;
    qint32 currentPlayState() const;
    void sendPause(bool paused);
    void moveTo(double seconds);
    void sendSeek();
    void setReadyState(qint32 readyState);
    // Signal the state changes made since the last call, in order.
    void publish();
    void updateFullScreen();

    mpv_handle* handle_ = nullptr;
    std::unique_ptr<MpvFrameRenderer> renderer_;
    QPointer<MpvVideoSurface> surface_;
    std::atomic<bool> eventsPosted_{false};

    Status status_;
    QList<qint32> readyChanges_;
    qint32 displaySizeBeforeFullScreen_ = NormalSize;

    // The file: its playlist entry once mpv has named it, and whether mpv
    // has started it (events before that belong to the file replaced).
    quint64 openSerial_ = 0;
    qint64 entry_ = -1;
    bool started_ = false;
    double timePosition_ = -1;
    double duration_ = 0;
    double framesPerSecond_ = 0;
    bool paused_ = true;
    bool stopped_ = true;
    bool endOfFile_ = false;
    double speed_ = 1;
    bool backward_ = false;
    QSize videoSize_;
    // Pause requests mpv has not yet answered: until it has, the pause it
    // reports is older than the player's own.
    int pauseRequests_ = 0;

    // The position asked for and not yet landed on; a seek is sent once
    // there is a file, and lands at the first restart after mpv took it.
    std::optional<double> target_;
    quint64 seekSerial_ = 0;
    bool seekTaken_ = false;
    // The last position landed on was the end. mpv then shows the last
    // frame and reports its time, without reaching the end of the file.
    bool movedToEnd_ = false;
    // The duration has moved since the load: mpv estimates it.
    bool estimated_ = false;
    // The player has rested on the end: the duration is no estimate.
    bool endFound_ = false;
    // Where the end was last sought beyond an estimated duration.
    std::optional<double> beyond_;
};

} // namespace kiv::mpv
