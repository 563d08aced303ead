#pragma once

#include "../platform/KivExport.h"

#include <QString>

class QWidget;

namespace kiv {

// Show `message` in the title's skinned message box with an OK button and,
// when `choice` is set, a cancel button; the button sounds are played by
// name (none when empty). True when the user answered OK. The box is
// centred on `owner`, the caller's window, or on the screen without one.
//
// When the title's skin cannot be loaded the same text and choice go to a
// plain system message box instead, so a title with a broken skin still
// asks its question and gets an answer.
KIV_EXPORT bool ShowMessageBox(const QString& appPath, const QString& message, bool choice, const QString& okSound,
                               const QString& cancelSound, QWidget* owner = nullptr);

} // namespace kiv
