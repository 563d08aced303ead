#pragma once

#include <QWidget>

#include <functional>

namespace kiv {

// The Enabled property of a library control is the widget's own enabled
// state, so that QWidget::setEnabled (which the code uic generates from a
// screen's .ui file calls for a property named "Enabled") and the control's
// own setter act alike. A disabled parent does not change it.
bool OwnEnabled(const QWidget& control);

// Write a control's own enabled state. A change reaches the control's
// changeEvent as QEvent::EnabledChange, where the control applies it when
// OwnEnabled differs from what it applied last (`applied`); `apply` runs
// here for what changeEvent never sees: a state written unchanged, which a
// control shows afresh, and a change that a disabled parent hides.
void WriteOwnEnabled(QWidget& control, bool enabled, const bool& applied, const std::function<void()>& apply);

// Whether `event` is a change of the own enabled state that the control
// has not applied yet.
bool IsOwnEnabledChange(const QWidget& control, const QEvent& event, bool applied);

} // namespace kiv
