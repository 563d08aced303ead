#pragma once

#include "platform/MessagePresenter.h"

namespace kiv {

// Messages as QMessageBox, modal windows by QDialog::exec.
class QtMessagePresenter : public MessagePresenter {
public:
    MessageAnswer showMessage(const Message& message) override;
    void showModal(QDialog& window) override;
    QAction* showPopupMenu(QMenu& menu, const QPoint& position) override;
};

} // namespace kiv
