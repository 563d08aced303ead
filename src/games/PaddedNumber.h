#pragma once

#include <QString>
#include <QVariant>

namespace kiv {

// A number with at least `width` digits, as the titles' picture file names
// write ids and picture numbers ("0012" for 12 with width 4, "-0005" for
// -5); a value that is no whole number as its text.
QString PaddedNumber(const QVariant& value, int width);

} // namespace kiv
