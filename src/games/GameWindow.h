#pragma once

#include "../platform/KivExport.h"

#include "../common/KivWindow.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <utility>

class QLabel;
class QTimer;

namespace kiv {

class GameWindowPrivate;

// The base of the games' windows: 576 x 496 pixels with rounded corners of
// 48, centred on the screen, a background picture and picture buttons of
// the title, labels of their own texts, timers that stop when the window
// unloads, and the title's message box for their messages.
//
// A window unloads by hiding: its start operation returns, and its owner
// deletes it. So a window that unloads inside one of its own timer or click
// handlers is deleted only after that handler has returned, and code that
// follows the unload in the handler still finds it.
class KIV_EXPORT GameWindow : public KivWindow {
    Q_OBJECT
public:
    static constexpr QSize kSize{576, 496};

    // The text of one of the window's labels (by object name) as the window
    // built it, "" for an unknown name. The label shows every CR LF, lone CR
    // and lone LF of it as one line break, as the titles' labels did (a
    // plain label does not break at a lone CR); the text stays as built.
    QString caption(const QString& labelName) const;

    // True once the window has unloaded itself.
    bool isUnloaded() const;

    using Picture = std::pair<QString, QString>; // image key, title-relative file

protected:
    explicit GameWindow(QWidget* owner);
    ~GameWindow() override;

    // Load the background and the button pictures (KivError when one
    // cannot be loaded).
    void loadSkin(const QString& background, const QList<Picture>& pictures);

    // The close button ("close_up", "close_down"): plays "g1_s11", waits
    // for its end, then unloads the window.
    PictureButton* addCloseButton(QPoint position);

    // A timer of the window named `name`, stopped when the window unloads.
    QTimer* addTimer(const char* name, int milliseconds);

    // A label with a plain text (never read as markup), aligned as given.
    QLabel* addTextLabel(const char* name, const QRect& geometry, qreal points, bool bold, Qt::Alignment alignment,
                         bool scaled = true);
    // The same on an opaque dark grey panel.
    QLabel* addPanelLabel(const char* name, const QRect& geometry, qreal points, bool bold, Qt::Alignment alignment);
    // Show a text on a label with its line breaks (see caption()).
    void setCaption(QLabel* label, const QString& text);
    // Run `action` when the label is clicked with the left button.
    void onClick(QLabel* label, std::function<void()> action);

    // A message in the title's message box with the games' OK sound; a
    // question with the cancel choice too, true for "yes".
    void tell(const QString& message);
    bool ask(const QString& question);

    // Stop the window's timers and hide it, ending its start operation.
    void unload();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<const QObject*, std::function<void()>> clickActions_;

    friend class GameWindowPrivate;
    std::unique_ptr<GameWindowPrivate> const d;
};

} // namespace kiv
