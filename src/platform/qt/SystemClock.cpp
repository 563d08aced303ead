#include "platform/qt/SystemClock.h"

namespace kiv {

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

} // namespace kiv
