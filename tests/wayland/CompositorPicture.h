#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace kiv::test {

// What the compositor shows (its whole output), read from the X display
// that under-weston.sh runs it on; a null picture, with the test failed,
// where it cannot be read. With KIV_WAYLAND_PICTURES set, the picture is
// also written there as `name`.png.
QImage compositorPicture(const QString& name);

// The bounding rectangle of the pixels of `picture` within `tolerance` of
// `colour` (each channel), inside `area` when it is given.
QRect areaOf(const QImage& picture, QColor colour, int tolerance = 8, QRect area = {});

// Whether two colours are within `tolerance` of each other in every
// channel.
bool near(QColor a, QColor b, int tolerance = 8);

} // namespace kiv::test
