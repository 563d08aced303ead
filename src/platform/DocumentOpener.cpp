#include "platform/DocumentOpener.h"

#include "platform/qt/DesktopDocumentOpener.h"

namespace kiv {
namespace {

DocumentOpener* installed = nullptr;

} // namespace

DocumentOpener& DocumentOpener::current()
{
    static DesktopDocumentOpener desktop;
    return installed ? *installed : desktop;
}

void DocumentOpener::install(DocumentOpener* opener)
{
    installed = opener;
}

} // namespace kiv
