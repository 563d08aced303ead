#pragma once

#include "platform/Clock.h"

namespace kiv {

// The machine's own clock and time zone.
class SystemClock : public Clock {
public:
    QDate today() const override;
};

} // namespace kiv
