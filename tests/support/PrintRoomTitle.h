#pragma once

#include "support/TestTitle.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace kiv::test {

// The colours of the print room's test backgrounds: each full picture in
// its own colour and its preview copy in another, so that a test tells
// which was drawn.
inline const QColor kPitchColour(20, 90, 30);
inline const QColor kPitchPreviewColour(40, 40, 120);
inline const QColor kLightColour(240, 240, 200);
inline const QColor kPrintRoomSkinColour(60, 0, 60);

// Write what the print room reads into a title: its skin and the help
// window's, its texts, the print folder with its marker and, in every
// kind's folder, a dark picture "a_pitch.kiv" (left half darker than the
// right) with a preview copy, a light picture "b_light.kiv" without one
// and "club.crest.kiv"; the `printcenter` table captions the first in the
// language column "English", the machine's language under the title's key
// `titleKey`.
void writePrintRoom(TestTitle& title, const QString& titleKey);

// The full dark picture: its left half `kPitchColour`, its right half a
// lighter green, so that a mirrored print is told from a plain one.
QImage pitchPicture(QSize size);

inline const QColor kPitchRightColour(90, 160, 90);

} // namespace kiv::test
