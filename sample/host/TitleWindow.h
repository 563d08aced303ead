#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace kiv::sample {

class TitleScreen;

// The title's main window: it holds one screen at a time, starting with the
// start screen, and replaces it by the screen the user asks for. A screen
// is made when it is asked for and deleted when the user leaves it, as a
// title's screens come and go.
class TitleWindow : public QWidget {
public:
    explicit TitleWindow(const QString& appPath);

    // The screens the start screen leads to, in the order of its buttons.
    static QStringList screenNames();

    // Show the named screen in place of the current one (the start screen
    // for a name it does not know).
    void showScreen(const QString& name);
    TitleScreen& screen() const { return *screen_; }

private:
    QString appPath_;
    TitleScreen* screen_ = nullptr;
};

} // namespace kiv::sample
