#include "games/StoredNumber.h"

#include "common/kivNumbers.h"

#include <cmath>
#include <limits>

namespace kiv {

qint32 StoredNumber(const QString& text)
{
    const double value = RoundHalfEven(LeadingNumber(text));
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return qint32(qBound(lowest, value, highest));
}

QString NextStoredCount(const QString& text)
{
    const qint32 count = StoredNumber(text);
    return QString::number(count == std::numeric_limits<qint32>::max() ? count : count + 1);
}

} // namespace kiv
