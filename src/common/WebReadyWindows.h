#pragma once

#include <QString>

namespace kiv {

// Windows ready for web content from the start. A widget window that takes
// its first web view (or other OpenGL-composed widget) after it has been
// made is destroyed and made again by Qt for its new kind of surface: it
// moves, flickers, and on Wayland Qt 6.4 writes into freed memory doing it
// (the window's decoration is freed before the lost keyboard focus is
// reported to it), which crashes the title later. On the platforms where
// that happens every widget window is made for OpenGL composition from the
// start, as the application starts (QT_WIDGETS_RHI, unless the user has
// set it).
//
// Whether windows on the platform `platformName` (QGuiApplication's) are
// made ready for web content from the start.
bool WindowsReadyForWebContent(const QString& platformName);

} // namespace kiv
