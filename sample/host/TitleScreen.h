#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace kiv {
class Strings;
}

namespace kiv::sample {

// A screen of the sample title: a form designed in a .ui file and the
// short host code that drives its controls on the title folder.
//
// What every screen of the title has in common is done here, after the
// form is set up: the title's colours, the heading ("label_heading") from
// the title's text "screen_<the form's name>", the skinned buttons started
// on the title folder, and the back button ("kivButton_back") leading to
// the start screen.
class TitleScreen : public QWidget {
    Q_OBJECT
public:
    // The start screen's name.
    static constexpr const char* kStart = "start";

    TitleScreen(const QString& name, const QString& appPath, QWidget* parent);

    // No display (an offscreen or minimal platform): pictures are taken
    // instead, nothing waits for the user.
    static bool withoutDisplay();

    QString name() const { return objectName(); }
    const QString& appPath() const { return appPath_; }

    // Without a display, just before its picture is taken: the screen plays
    // its players to a frame worth showing and lets its pages load. Nothing
    // by default.
    virtual void prepareForPicture() {}

signals:
    // The user asked for another screen, by its name.
    void go(const QString& screen);

protected:
    // Call once the form is set up, with the form's texts control.
    void finishSetup(Strings& texts);
    // A text of the title, "" when it has none.
    QString text(const QString& id) const;

    // Runs `action`, the work of a slot: an error the library raises is
    // printed on the standard error output and shown by showError, and
    // never leaves the slot.
    void guarded(const std::function<void()>& action);
    // `signal` of `sender` runs `action`, guarded.
    template <typename Sender, typename Signal> void act(Sender* sender, Signal signal, std::function<void()> action)
    {
        connect(sender, signal, this, [this, action = std::move(action)] { guarded(action); });
    }
    // Where the screen shows an error of the library: nowhere but the
    // standard error output by default.
    virtual void showError(const QString& description);

private:
    QString appPath_;
    Strings* texts_ = nullptr;
};

} // namespace kiv::sample
