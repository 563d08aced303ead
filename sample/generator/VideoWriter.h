#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace kiv::sample {

// A short video for the sample title and the tests, made by ffmpeg (which
// ./build.sh installs): a moving test pattern under a band that codes each
// frame's number, so that a program can read which frame it is shown.
struct VideoOptions {
    QSize size{320, 240};
    int framesPerSecond = 25;
    double seconds = 2;
    // A tone under the picture.
    bool sound = false;
    // "mjpeg" (every frame a key frame), "mpeg4", "mpeg1video", ...
    QString codec = QStringLiteral("mjpeg");
    // The file format: "avi", or "mpeg" for an MPEG-1 system stream.
    QString container = QStringLiteral("avi");
    // The frame number in figures as well, for people.
    bool caption = false;
};

// The code: a band over the top sixth of the frame, in ten bars of equal
// width; bar i (from the left) is white when bit i of the frame number is
// set, black otherwise.
inline constexpr int kFrameCodeBits = 10;

// Write the video at `path` (whatever its extension): "" when written, else
// why not.
QString writeVideo(const QString& path, const VideoOptions& options);

// The frame number coded in a picture of a whole frame, at any size; -1 when
// its band does not read as a code.
int readFrameCode(const QImage& frame);

} // namespace kiv::sample
