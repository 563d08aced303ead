#pragma once

#include "platform/DocumentOpener.h"

namespace kiv {

// Hands documents to the desktop's default handlers (QDesktopServices);
// nothing goes through a shell.
class DesktopDocumentOpener : public DocumentOpener {
public:
    int open(const QUrl& document) override;
};

} // namespace kiv
