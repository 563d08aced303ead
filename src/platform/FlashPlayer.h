#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <memory>

class QWidget;

namespace kiv {

// The Flash animation player of one control: one movie at a time in a
// rectangle of the widget it was made for, driven frame by frame.
//
// Frames are counted from 0. The ready state follows the movie's loading:
// 0 loading, 1 uninitialised, 2 loaded, 3 interactive, 4 complete; a player
// that cannot play the movie stays at 0. Its changes are signalled, except
// the return to 0 of a movie given or taken away (it starts loading, and
// the control would take a notified 0 for a fault); the signal may come
// from inside the operation that caused it. Operations raise KivError only
// where the player fails underneath.
class KIV_EXPORT FlashPlayer : public QObject {
    Q_OBJECT
public:
    struct Status {
        qint32 readyState = 0;
        // The player's playing flag.
        bool playing = false;
        qint32 totalFrames = 0;
        // The frame shown.
        qint32 currentFrame = 0;
        // The frame the movie is set to (the position callers read).
        qint32 frameNumber = 0;
        // The movie's frame rate, frames a second (0 while unknown).
        double framesPerSecond = 0;
        // Whether the movie can be stepped and sent to any frame. One the
        // player can only play, halt and send back to its first frame (an
        // ActionScript 3 movie in a player that drives it from outside)
        // cannot: forward, back and frames other than 0 do nothing, and the
        // frame shown stays 0.
        bool steps = true;
        bool visible = false;
        QRect geometry;
        // Why the player cannot play the movie it was given, in words for
        // the user; "" while it can, and without a movie.
        QString problem;
    };

    virtual Status status() const = 0;
    // The player's answer to "is it playing?", asked of the movie itself.
    virtual bool isPlaying() const = 0;

    // Load a local movie file; an empty path unloads the movie.
    virtual void setMovie(const QString& localPath) = 0;
    virtual void play() = 0;
    // Halt at the frame shown.
    virtual void stop() = 0;
    // One frame forward or back, halting there.
    virtual void forward() = 0;
    virtual void back() = 0;
    // Go to a frame (clamped to the movie).
    virtual void setFrameNumber(qint32 frame) = 0;
    virtual void setVisible(bool visible) = 0;
    // The rectangle in the widget the player was made for.
    virtual void setGeometry(const QRect& rectangle) = 0;

signals:
    void readyStateChanged(qint32 newState);
    // The movie given cannot play here (an ActionScript 3 movie, a file
    // that is not a movie this player reads): `problem` says why, as
    // Status::problem does. The ready state stays at 0.
    void cannotPlay(const QString& problem);
};

// Makes the Flash players of the controls.
class KIV_EXPORT FlashPlayers : public ServiceInterface {
public:
    // A hidden player with no movie, showing its picture in `parent`. The
    // caller owns it and destroys it before `parent`.
    virtual std::unique_ptr<FlashPlayer> create(QWidget& parent) = 0;
};

} // namespace kiv
