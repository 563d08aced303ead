#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <memory>

class QWidget;

namespace kiv {

// The video player of one control: plays one file at a time in a rectangle
// of the widget it was made for, in one of four display sizes.
//
// Players answer asynchronously underneath, but the control reads them
// synchronously and decides on what it reads, so a player keeps these
// promises:
// - open() reports the ready state Loading at once, before the file has
//   been looked at;
// - the duration is known when the ready state Interactive is reported
//   (for a stream that names none, an estimate until the player has rested
//   on its end, which then is its true end);
// - a position set reads back as that position until the player has landed
//   on it, and a position set while the file is still loading is applied
//   once it has loaded;
// - a video resting on its end reports a position equal to its duration;
// - a file that is missing or does not decode ends in the ready state
//   Uninitialized within a bounded time;
// - destroying a player never waits for its loader.
//
// Changes of the ready and play states are signalled, each change once; the
// signal may come from inside the operation that caused it. Operations raise
// KivError only where the player fails underneath.
class KIV_EXPORT MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum ReadyState : qint32 { Uninitialized = 0, Loading = 1, Interactive = 3, Complete = 4 };
    enum PlayState : qint32 { Stopped = 0, Paused = 1, Playing = 2, ScanningForward = 4, ScanningBackward = 5 };
    enum DisplaySize : qint32 { NormalSize = 0, DoubleSize = 2, FullScreen = 3, FitToSize = 4 };

    // Everything the player's owner reads, as one value.
    struct Status {
        qint32 readyState = Uninitialized;
        qint32 playState = Stopped;
        // Seconds; -1 when there is no position (nothing loaded).
        double position = -1;
        // Seconds; 0 until the file has loaded.
        double duration = 0;
        // Hundredths of a decibel, -10000 (silent) to 0 (full volume).
        qint32 volume = 0;
        qint32 displaySize = NormalSize;
        bool autoStart = false;
        bool showsControls = false;
        bool visible = false;
        QRect geometry;
    };

    virtual Status status() const = 0;

    // Start loading a local file, replacing the one loaded.
    virtual void open(const QString& localPath) = 0;
    // Unload the current file: nothing is shown, the ready state is
    // Uninitialized.
    virtual void unload() = 0;
    // When on, a file opened from now on starts playing once it has loaded.
    virtual void setAutoStart(bool on) = 0;
    // Whether the player shows controls of its own over its picture. The
    // players here have none; the flag is kept for the callers' sake.
    virtual void setShowsControls(bool on) = 0;
    // Play from the current position; a video resting on its end plays
    // again from its beginning.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Halt and keep the file and the position: the play state is Stopped.
    virtual void stop() = 0;
    // Move to a position in seconds (clamped to the file).
    virtual void setPosition(double seconds) = 0;
    // Clamped to [-10000, 0]; -10000 is silence.
    virtual void setVolume(qint32 hundredthsOfDecibel) = 0;
    // The picture at the video's own size, twice that, fitted into the
    // player's rectangle (proportions kept), or over the whole screen. Full
    // screen shows once a file has loaded in a visible player, takes input
    // even while a modal window is open, and ends with a click or Escape,
    // going back to the display size before it.
    virtual void setDisplaySize(qint32 displaySize) = 0;
    virtual void setVisible(bool visible) = 0;
    // The rectangle in the widget the player was made for.
    virtual void setGeometry(const QRect& rectangle) = 0;

signals:
    void playStateChanged(qint32 oldState, qint32 newState);
    void readyStateChanged(qint32 newState);
};

// Makes the media players of the controls.
class KIV_EXPORT MediaPlayers : public ServiceInterface {
public:
    // A hidden player with nothing loaded, showing its picture in `parent`.
    // The caller owns it and destroys it before `parent`.
    virtual std::unique_ptr<MediaPlayer> create(QWidget& parent) = 0;
};

} // namespace kiv
