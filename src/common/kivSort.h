#pragma once

#include "../platform/KivExport.h"

#include <QStringList>

namespace kiv {

// Sort the elements `low` to `high` of `array` in place, ascending by the
// character codes of the texts (upper case before lower case). An empty or
// one-element range is left alone; indexes outside the array raise
// ErrSubscriptOutOfRange.
KIV_EXPORT void SortStrings(QStringList& array, qsizetype low, qsizetype high);

} // namespace kiv
