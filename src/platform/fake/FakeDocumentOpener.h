#pragma once

#include "../DocumentOpener.h"
#include "../KivExport.h"

#include <QList>

namespace kiv::fake {

// Records the documents it is asked to open and answers with `result`.
class KIV_EXPORT FakeDocumentOpener : public DocumentOpener {
public:
    int open(const QUrl& document) override;

    QList<QUrl> opened;
    int result = 0;
};

} // namespace kiv::fake
