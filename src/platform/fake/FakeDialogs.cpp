#include "platform/fake/FakeDialogs.h"

namespace kiv::fake {
namespace {

template <typename T> T nextAnswer(std::deque<T>& answers)
{
    if (answers.empty())
        return T();
    T answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<QString> FakeDialogs::openFile(QWidget* owner, const OpenFileRequest& request)
{
    owners.append(owner);
    fileRequests.append(request);
    const QString answer = nextAnswer(fileAnswers);
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

std::optional<QColor> FakeDialogs::chooseColour(QWidget* owner, const QColor& initial)
{
    owners.append(owner);
    colourRequests.append(initial);
    const QColor answer = nextAnswer(colourAnswers);
    if (!answer.isValid())
        return std::nullopt;
    return answer;
}

} // namespace kiv::fake
