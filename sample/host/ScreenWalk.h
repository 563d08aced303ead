#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kiv::sample {

class TitleScreen;
class TitleWindow;

// A click of the left button in the middle of a widget, as the user's.
void click(QWidget* widget);

// The walk through the title, as a user clicks it: from the start screen
// to each screen in turn by the start screen's buttons ("kivButton_<screen
// name>"), and back to the start screen by each screen's back button.
// `atScreen` is called with each screen as it shows, the start screen
// first. The screens left are deleted as the walk goes.
void walkEveryScreen(TitleWindow& window, const std::function<void(TitleScreen& screen)>& atScreen);

// One step of it: click the start screen's button to `name`, and return the
// screen then shown.
TitleScreen& visit(TitleWindow& window, const QString& name);
// Click the shown screen's back button, and return the screen then shown.
TitleScreen& goBack(TitleWindow& window);

} // namespace kiv::sample
