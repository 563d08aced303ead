#include "support/RecordingPresenter.h"

#include <QDialog>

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
    window.show();
    if (onModal)
        onModal(window);
    window.hide();
}

} // namespace kiv::test
