#pragma once

#include "platform/MessagePresenter.h"

#include <QList>
#include <deque>
#include <functional>

namespace kiv::test {

// Records every message and modal window instead of showing it. Messages are
// answered from a queue (Ok when it is empty); modal windows are handed to
// `onModal`, which drives them (clicks a button, hides them); without one,
// the window is hidden at once.
class RecordingPresenter : public MessagePresenter {
public:
    MessageAnswer showMessage(const Message& message) override;
    void showModal(QDialog& window) override;
    // Hands the menu to `onMenu`, which picks an entry (nullptr: none); the
    // picked entry is triggered as a user's choice would.
    QAction* showPopupMenu(QMenu& menu, const QPoint& position) override;

    QList<Message> messages;
    std::deque<MessageAnswer> answers;
    std::function<void(QDialog&)> onModal;
    std::function<QAction*(QMenu&)> onMenu;
    int modalCount = 0;
    int menuCount = 0;
};

} // namespace kiv::test
