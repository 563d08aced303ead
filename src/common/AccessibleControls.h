#pragma once

class QWidget;

namespace kiv {

// Makes the library's painted controls known to screen readers: a button
// as a push button (a check box in option mode) with its name, states and
// press action, a list as a list of its rows. Called by each control as it
// is made; installing more than once does nothing.
void InstallAccessibleControls();

// Makes a widget that acts on a click and on Space or Enter (a game's
// answer, a label used as a button) read as a push button named by its text.
void MarkPressable(QWidget& widget);

// Whether a control shows its focus mark: it has the focus, and the focus
// of its window has moved by the keyboard, so a mouse user sees no mark.
bool ShowsFocusMark(const QWidget& control);

} // namespace kiv
