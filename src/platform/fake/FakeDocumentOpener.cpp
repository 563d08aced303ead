#include "platform/fake/FakeDocumentOpener.h"

namespace kiv {

int FakeDocumentOpener::open(const QUrl& document)
{
    opened.append(document);
    return result;
}

} // namespace kiv
