#include "platform/MessagePresenter.h"

#include "platform/qt/QtMessagePresenter.h"

namespace kiv {
namespace {

MessagePresenter* installed = nullptr;

} // namespace

MessagePresenter& MessagePresenter::current()
{
    static QtMessagePresenter standard;
    return installed ? *installed : standard;
}

void MessagePresenter::install(MessagePresenter* presenter)
{
    installed = presenter;
}

} // namespace kiv
