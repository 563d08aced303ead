/*
 * Shapes a window by masking it, derives a font scale from the primary screen's resolution and
 * turns version numbers into system names.
 */
#include "common/kivWindows.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace kiv {

void RoundFormCorners(QWidget* window, int cornerSize, int left, int top)
{
    QPainterPath path;
    // Radii are half of cornerSize, so 20 gives corners of radius 10. Subtracting left and top
    // keeps the right and bottom edges at the window's own.
    path.addRoundedRect(QRectF(left, top, window->width() - left, window->height() - top), cornerSize / 2.0,
                        cornerSize / 2.0);
    // The mask is fixed at the current size, so call this again after a resize.
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
    window->update();
}

float ScreenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? float(96.0 / dpi) : 1.0f;
}

QString WindowsVersionName(const SystemVersion& version, bool& isNT)
{
    switch (version.family) {
    case SystemVersion::Family::Windows9x:
        isNT = false;
        return version.minor == 0 ? QStringLiteral("Windows 95") : QStringLiteral("Windows 98");
    case SystemVersion::Family::WindowsNT:
        isNT = true;
        if (version.major == 3)
            return QStringLiteral("Windows NT 3.51");
        if (version.major == 4)
            return QStringLiteral("Windows NT 4.0");
        // Any major number other than 3 and 4 ends here.
        return QStringLiteral("Windows 2000");
    case SystemVersion::Family::Other: break;
    }
    return QStringLiteral("Failed");
}

QString WindowsVersionName(bool& isNT)
{
    return WindowsVersionName(SystemVersion{}, isNT);
}

} // namespace kiv
