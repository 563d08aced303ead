#pragma once

// A host that calls every operation the library publishes, so that one
// declared and not defined fails to link. Each subsystem's file exercises
// its own components on a small title the host writes itself, headless:
// message boxes and modal windows are answered by the host's presenter and
// sounds play on the testing library's fake device.

#include <QColor>
#include <QSize>
#include <QString>

namespace api {

// The title folder written by writeTitle (ends with '/'), with the texts,
// data, skins and sounds the exercises use.
struct Title {
    QString appPath;
};

Title writeTitle(const QString& folder);
// A picture file of one colour, as PNG, its folders made.
void writePicture(const QString& path, QSize size, QColor colour);

void exercisePlatform(const Title& title);
void exerciseCommon(const Title& title);
void exerciseSound(const Title& title);
void exerciseGames(const Title& title);
void exerciseContentData(const Title& title);
void exerciseTour(const Title& title);
void exerciseContent(const Title& title);
void exercisePrintOutput(const Title& title);
void exerciseVideo(const Title& title);
// The standard Flash player on a movie: played where the library has Ruffle.
void exerciseFlash(const Title& title);
void exercisePrintRoom(const Title& title);
void exerciseLauncher(const Title& title);
void exerciseZoom(const Title& title);
void exerciseBrowser(const Title& title);

// Fails the host with a message when `condition` is false.
void check(bool condition, const char* what);

} // namespace api
