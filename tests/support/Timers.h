#pragma once

#include "platform/fake/NamedTimers.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace kiv::test {

// The timer a control names `name` (its objectName), as the tests drive it:
// its interval is checked and its ticks are fired by hand, so no test waits
// for real time to pass. Fails the test when the control has no such timer.
inline QTimer& namedTimer(const QObject& owner, const char* name)
{
    QTimer* timer = fake::namedTimer(owner, name);
    if (!timer) {
        ADD_FAILURE() << "no timer named " << name;
        static QTimer missing;
        return missing;
    }
    return *timer;
}

// One tick of a named timer, delivered as the event loop would.
inline void fireTimer(const QObject& owner, const char* name)
{
    if (!fake::fireTimer(owner, name))
        ADD_FAILURE() << "no timer named " << name;
}

} // namespace kiv::test
