#include "platform/fake/FakeDocumentOpener.h"

namespace kiv::fake {

int FakeDocumentOpener::open(const QUrl& document)
{
    opened.append(document);
    return result;
}

} // namespace kiv::fake
