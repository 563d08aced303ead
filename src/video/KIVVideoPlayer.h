#pragma once

#include "../platform/KivExport.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>

class QTimer;

namespace kiv {

class StretchedPicture;

class FlashPlayer;
class MediaPlayer;
class PropertyBag;

// The video player control: plays one file at a time over its whole
// rectangle, a video in its media player (child `mp`) or a Flash animation
// in its Flash player (child `flash`), and shows the title's loading
// picture stretched over itself while a file loads. Each player is made
// when the first file it plays is started: a control that never plays
// loads no player's backend. Until then the control reads as a player with
// nothing loaded would. It turns the players'
// notifications into its own events and offers transport, winding,
// positions and the video display sizes. Videos play at the volume of the
// user's "VolVideo" setting.
//
// Operations that move the video first wait while the media player is
// loading: the pointer becomes the hourglass and events go on being handled
// until the file has loaded or failed, for at most 15 seconds (a file still
// loading then is unloaded, as one that failed). The control may be
// destroyed by an event handled during the wait; the operation then ends.
class KIV_EXPORT KIVVideoPlayer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString fn READ fn WRITE setFn DESIGNABLE false STORED false)
    Q_PROPERTY(double wind_seconds READ wind_seconds WRITE setWind_seconds NOTIFY propertyChanged)
    Q_PROPERTY(QString sLoadingPicture READ sLoadingPicture WRITE setSLoadingPicture NOTIFY propertyChanged)

public:
    // The longest wait for the media player's loader.
    static constexpr int kLoaderWaitMs = 15000;
    // The Flash player is polled once a frame of its movie while it plays
    // (at most every 8 ms, at least every second), this often while the
    // movie's frame rate is unknown (Flash's own default of 12 a second).
    static constexpr int kFlashPollMs = 83;

    explicit KIVVideoPlayer(QWidget* parent = nullptr);
    // Stops the video and the Flash player without waiting for the loader
    // and without raising events.
    ~KIVVideoPlayer() override;

    // The media file given to the last start().
    QString fn() const { return fn_; }
    void setFn(const QString& file) { fn_ = file; }
    // Stop, then unload both players.
    void clear();
    // Seconds into the video; in Flash mode the Flash frame number.
    float getPosition() const;
    // The length of the loaded video in seconds (0 until it is loaded); in
    // Flash mode the Flash movie's number of frames.
    float duration() const;
    // Move the video (nothing in Flash mode).
    void setPosition(float pPosition);
    // Play `pFN` (a title path): a video that starts by itself once loaded,
    // or with `bFlash` a Flash animation; an empty name shows the loading
    // picture alone. The first start binds the control to `pApppath`.
    // Failures are reported as "KIVVideoPlayer start".
    void start(const QString& pApppath, const QString& pFN, bool bFlash = false);
    void vid_play();
    void vid_stop();
    // Pause a playing video, play a paused one.
    void vid_pause();
    // Wind `wind_seconds` forward or back (a Flash animation three frames).
    void vid_ff();
    void vid_rw();
    bool is_playing() const;
    void setVideoSizeNormal();
    void setVideoFitToSize();
    void setVideoSizeDouble();
    // Plays a video that is not playing; full screen lasts until the video
    // stops, the user clicks or presses Escape.
    void setVideoSizeFullScreen();
    double wind_seconds() const { return windSeconds_; }
    void setWind_seconds(double seconds);
    // The loading picture, relative to the title folder.
    QString sLoadingPicture() const { return loadingPicture_; }
    void setSLoadingPicture(const QString& file);

    // Persisted properties, by their names in the host's screen definition.
    // Writing them raises finish between "wind_seconds" and
    // "sLoadingPicture", as titles expect.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag);

signals:
    void Stopped();
    void Playing();
    void fForward();
    void rWind();
    void Paused();
    void finish();
    void loaded();
    // The Flash movie given to start() cannot play here (an ActionScript 3
    // movie, a file that is not a Flash movie): `message` says why.
    void cannotPlay(const QString& message);
    // A persisted property was set, for the host's property store.
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void Timer_flash_Timer();

private:
    // False when the control was destroyed during the wait.
    bool waitForLoader();
    // The players, made on first use.
    MediaPlayer& mediaPlayer();
    FlashPlayer& flashPlayer();
    void bindToTitle(const QString& appPath);
    void readSettingsPath();
    void startVideo();
    void startFlash();
    void startNothing();
    void applyVideoVolume();
    void stopVideo();
    void windFlash(void (FlashPlayer::*step)());
    void onPlayStateChanged(qint32 oldState, qint32 newState);
    void onReadyStateChanged(qint32 newState);
    void onFlashReadyStateChanged(qint32 newState);
    void showLoadingPicture(bool shown);
    void setDisplaySize(qint32 displaySize);
    void placeChildren();
    bool mediaPlayerReady() const;

    QString fn_;
    double windSeconds_ = 1;
    QString loadingPicture_;
    QString appPath_;
    QString settingsPath_;
    bool flashMode_ = false;
    qint32 rememberedDisplaySize_ = 0;
    // The display size asked for before the media player was made.
    qint32 firstDisplaySize_ = 0;
    // 0 at first, then 1 playing, 2 resting on its last frame, 3 paused.
    qint32 lastFlashState_ = 0;
    bool mpWasVisible_ = false;
    // Null until made. Only the player in use is shown, and the loading
    // picture lies above both.
    std::unique_ptr<FlashPlayer> flash_;
    std::unique_ptr<MediaPlayer> mp_;
    QPixmap Picture_source;
    StretchedPicture* Picture_loading;
    QTimer* Timer_flash;
    QTimer* Timer_loader;
};

} // namespace kiv
