#pragma once

#include "../KivExport.h"

class QObject;
class QTimer;

namespace kiv::fake {

// A control's timers are QTimer children named after the timer
// ("Timer_scroll", "Timer_flash", ...; each control's header names its
// own). A test drives them by hand instead of waiting for real time.

// The timer of `owner` whose objectName is `name`, or nullptr when it has
// none.
KIV_EXPORT QTimer* namedTimer(const QObject& owner, const char* name);

// One tick of that timer, delivered as the event loop would; false when
// `owner` has no such timer.
KIV_EXPORT bool fireTimer(const QObject& owner, const char* name);

} // namespace kiv::fake
