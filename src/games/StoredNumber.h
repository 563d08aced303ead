#pragma once

#include <QString>

namespace kiv {

// A number the games keep as text in the settings (counts, levels, scores):
// the number it starts with, rounded half to even and held to 32 bits; an
// empty, missing or non-numeric text is 0, an absurd one the nearest limit.
qint32 StoredNumber(const QString& text);

// The next count after a stored one, never wrapping round.
QString NextStoredCount(const QString& text);

} // namespace kiv
