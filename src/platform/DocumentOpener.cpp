#include "platform/DocumentOpener.h"

#include "platform/ReplaceableService.h"
#include "platform/qt/DesktopDocumentOpener.h"

namespace kiv {

using Instance = ReplaceableService<DocumentOpener, DesktopDocumentOpener>;

DocumentOpener& DocumentOpener::current()
{
    return Instance::current();
}

void DocumentOpener::install(DocumentOpener* opener)
{
    Instance::install(opener);
}

} // namespace kiv
