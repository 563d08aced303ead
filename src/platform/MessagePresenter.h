#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QString>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace kiv {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A plain system message box.
struct Message {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // The window the box belongs to and is centred on; without one it is
    // centred on the screen, whichever window happens to be active.
    QWidget* owner = nullptr;
};

// Shows every message and modal window of the library. Hosts see them as
// windows of the title; tests install a presenter that records what was shown
// and answers it without a user.
class KIV_EXPORT MessagePresenter : public ServiceInterface {
public:
    // Show a plain message box and wait for the answer.
    virtual MessageAnswer showMessage(const Message& message) = 0;

    // Show one of the library's modal windows; return once it is hidden.
    virtual void showModal(QDialog& window) = 0;

    // Pop a menu up at a screen position and wait until it closes; the
    // chosen entry has been triggered by then. The chosen entry, or nullptr.
    virtual QAction* showPopupMenu(QMenu& menu, const QPoint& position) = 0;
};

} // namespace kiv
