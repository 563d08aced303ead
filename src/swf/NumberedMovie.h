#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

namespace kiv::swf {

// A Flash movie whose frames show their own number (counted from 0, three
// figures in seven-segment style, centred on the stage), so that a picture
// of a player tells which frame it shows. Tests, benchmarks and the sample
// title make their animations with it.
struct NumberedMovie {
    int frames = 20;
    QSize stage{160, 120};
    double framesPerSecond = 25;
    QColor background{0, 0, 96};
    QColor figures{255, 255, 0};
    // A stop action on the last frame, as animations that play once have;
    // without it the movie plays round again.
    bool stopsAtEnd = true;
    // A ball crossing the stage from left to right in this colour, where
    // one is given (the sample title's animation has one).
    QColor ball;

    QByteArray movie() const;

    // The number shown in `picture` where the movie's stage is drawn at
    // `stageArea`; -1 when the figures cannot be read there.
    int frameShown(const QImage& picture, const QRect& stageArea) const;
};

} // namespace kiv::swf
