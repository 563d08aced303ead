#pragma once

#include "platform/MessagePresenter.h"

#include <cstdio>

namespace kiv {

// The presenter of a process without a display, where no box can be seen
// or answered: every message and window is written to the error stream,
// one line each, and answered at once as a box closed without a choice
// would be: OK where only OK is offered, else Cancel or No. A library
// window is closed unanswered, and no menu entry is chosen.
class ConsoleMessagePresenter : public MessagePresenter {
public:
    explicit ConsoleMessagePresenter(std::FILE* stream = stderr) : stream_(stream) {}

    MessageAnswer showMessage(const Message& message) override;
    void showModal(QDialog& window) override;
    QAction* showPopupMenu(QMenu& menu, const QPoint& position) override;

private:
    void write(const QString& line);

    std::FILE* stream_;
};

} // namespace kiv
