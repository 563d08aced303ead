#pragma once

#include "../platform/KivExport.h"

#include <QString>

class QWidget;

namespace kiv {

// Give a window the shape of a rounded rectangle from (left, top) to its
// width and height, each corner an ellipse `cornerSize` pixels wide and high.
KIV_EXPORT void RoundFormCorners(QWidget* window, int cornerSize, int left, int top);

// 96 divided by the screen's horizontal logical resolution: 1.0 at 96
// pixels per inch, 0.8 at 120. Label font sizes are multiplied by it.
KIV_EXPORT float ScreenScale();

// The version of the running system as the titles name them.
struct KIV_EXPORT SystemVersion {
    enum class Family { Windows9x, WindowsNT, Other } family = Family::Other;
    int major = 0;
    int minor = 0;
};

// "Windows 95", "Windows 98", "Windows NT 3.51", "Windows NT 4.0",
// "Windows 2000", or "Failed" for any other system (isNT then unchanged).
KIV_EXPORT QString WindowsVersionName(const SystemVersion& version, bool& isNT);
// The same for the system this runs on.
KIV_EXPORT QString WindowsVersionName(bool& isNT);

} // namespace kiv
