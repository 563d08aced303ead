#pragma once

#include "../platform/KivExport.h"

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace kiv {

// A drawing surface with a font selected for measuring: the screen when
// `device` is null, else the device (a printer) at its own resolution.
struct KIV_EXPORT MeasureContext {
    QFont font;
    const QPaintDevice* device = nullptr;
};

// Make the measuring font for a face, a size in points and a style on
// `context`'s device: its pixel height is points x the device's vertical
// pixels per inch / 72, rounded. Raises ErrSubscriptOutOfRange for a face
// name longer than 31 bytes. True when the font was made.
KIV_EXPORT bool SelectMeasureFont(const QString& face, qint32 points, bool bold, bool italic, MeasureContext& context);

// `text` shortened to `maxWidth` screen pixels in the given font (see
// FitTextToWidth); unchanged when the font cannot be made.
KIV_EXPORT QString AbbreviateText(const QString& text, int maxWidth, const QString& face, qint32 points, bool bold,
                                  bool italic, const QString& suffix, bool trim);

// `text` unchanged when it fits or has fewer than 2 characters; else its
// longest prefix (trailing spaces removed when `trim` is set) that fits with
// `suffix` after it; the text as given when not even one character does.
KIV_EXPORT QString FitTextToWidth(const MeasureContext& context, const QString& text, int maxWidth,
                                  const QString& suffix, bool trim);

// How many leading characters of `text` fit in `maxWidth` (0 for "").
KIV_EXPORT int CountFittingChars(const MeasureContext& context, const QString& text, int maxWidth);

// Break `text` into lines of at most `maxWidth`, appending them to `lines`:
// at a line feed, else at the last space that fits, else where the width
// ends. Each line takes at least one character, so every text ends; an
// empty text gives one empty line.
KIV_EXPORT void WrapTextToWidth(const MeasureContext& context, const QString& text, int maxWidth, QStringList& lines);

} // namespace kiv
