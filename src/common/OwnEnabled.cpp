#include "common/OwnEnabled.h"

#include <QEvent>

namespace kiv {

bool OwnEnabled(const QWidget& control)
{
    return !control.testAttribute(Qt::WA_ForceDisabled);
}

void WriteOwnEnabled(QWidget& control, bool enabled, const bool& applied, const std::function<void()>& apply)
{
    const bool unchanged = enabled == OwnEnabled(control);
    control.setEnabled(enabled);
    if (unchanged || applied != enabled)
        apply();
}

bool IsOwnEnabledChange(const QWidget& control, const QEvent& event, bool applied)
{
    return event.type() == QEvent::EnabledChange && OwnEnabled(control) != applied;
}

} // namespace kiv
