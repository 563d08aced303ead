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

    QList<Message> messages;
    std::deque<MessageAnswer> answers;
    std::function<void(QDialog&)> onModal;
    int modalCount = 0;
};

} // namespace kiv::test
