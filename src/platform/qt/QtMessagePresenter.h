#pragma once

#include "platform/MessagePresenter.h"

namespace kiv {

// Messages as QMessageBox, modal windows by QDialog::exec.
class QtMessagePresenter : public MessagePresenter {
public:
    // Whether the process has a display to show boxes on (a Qt application
    // on a platform other than "offscreen" or "minimal").
    static bool displayAvailable();

    MessageAnswer showMessage(const Message& message) override;
    void showModal(QDialog& window) override;
    QAction* showPopupMenu(QMenu& menu, const QPoint& position) override;
};

} // namespace kiv
