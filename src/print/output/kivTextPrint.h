#pragma once

#include "../../platform/KivExport.h"
#include "../../platform/Printer.h"

#include <QFont>
#include <QString>

namespace kiv {

// The parts of a colour stored as 24-bit RGB in the low bytes of a 32-bit
// value: red the lowest byte, green the second, blue the third.
KIV_EXPORT void SplitColour(qint32 colour, qint32& red, qint32& green, qint32& blue);

// Write `text` in `colour` (as SplitColour reads it) in the target's font,
// the top-left corner of its first character at (x × xScale, y × yScale)
// in device pixels, each rounded to the nearest integer, halves to the even
// one.
KIV_EXPORT void PrintText(DrawingContext& target, qint32 x, qint32 y, float xScale, float yScale, const QString& text,
                          qint32 colour);

// A font for the drawing contexts, `height` device pixels high: a positive
// height is the whole character cell (ascent and descent), a negative one
// the em height alone, 0 the default size. Bold is weight 700, otherwise 400.
// The caller sets it on its context.
KIV_EXPORT QFont CreatePrintFont(const QString& faceName, qint32 height, bool bold, bool italic);

} // namespace kiv
