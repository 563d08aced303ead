#pragma once

#include "../Clock.h"
#include "../KivExport.h"

namespace kiv::fake {

// A calendar that stays on the day the test sets.
class KIV_EXPORT FakeClock : public Clock {
public:
    explicit FakeClock(QDate date = QDate(2001, 1, 1)) : date(date) {}
    QDate today() const override { return date; }

    QDate date;
};

} // namespace kiv::fake
