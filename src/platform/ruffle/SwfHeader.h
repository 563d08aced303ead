#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <optional>

namespace kiv::ruffle {

// What the Flash player page needs to know of a movie before it plays it:
// read from the movie file's header and its first tags. The wrapper movie
// plays the animation in a child clip, where the animation's own stage
// size, frame rate and background would be lost.
struct SwfHeader {
    QSize stage;
    double framesPerSecond = 0;
    int frames = 0;
    // The SetBackgroundColor of the movie; white (Flash's own) without one.
    QColor background = Qt::white;
    // An ActionScript 3 movie, which the ActionScript 2 wrapper cannot hold:
    // it plays in Ruffle itself.
    bool actionScript3 = false;

    // The header of an uncompressed ("FWS") or zlib-compressed ("CWS")
    // movie; nothing for a file that is missing, unreadable, not a movie,
    // cut short, or compressed otherwise (LZMA, "ZWS").
    static std::optional<SwfHeader> read(const QString& path);
};

} // namespace kiv::ruffle
