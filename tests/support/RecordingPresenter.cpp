#include "support/RecordingPresenter.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPointer>

namespace kiv::test {

MessageAnswer RecordingPresenter::showMessage(const Message& message)
{
    messages.append(message);
    if (answers.empty())
        return MessageAnswer::Ok;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingPresenter::showModal(QDialog& window)
{
    ++modalCount;
    // A test may delete the window's owner, and with it the window, while
    // the window is open, as a host can while exec() runs.
    const QPointer<QDialog> open(&window);
    window.show();
    if (onModal)
        onModal(window);
    if (open)
        window.hide();
}

QAction* RecordingPresenter::showPopupMenu(QMenu& menu, const QPoint&)
{
    ++menuCount;
    QAction* chosen = onMenu ? onMenu(menu) : nullptr;
    if (chosen)
        chosen->trigger();
    return chosen;
}

} // namespace kiv::test
