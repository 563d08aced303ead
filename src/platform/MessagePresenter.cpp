#include "platform/MessagePresenter.h"

#include "platform/ReplaceableService.h"
#include "platform/qt/QtMessagePresenter.h"

namespace kiv {

using Instance = ReplaceableService<MessagePresenter, QtMessagePresenter>;

MessagePresenter& MessagePresenter::current()
{
    return Instance::current();
}

void MessagePresenter::install(MessagePresenter* presenter)
{
    Instance::install(presenter);
}

} // namespace kiv
