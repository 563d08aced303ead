#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QUrl>

namespace kiv {

// Opens a document or a web address with the desktop's default program.
class KIV_EXPORT DocumentOpener : public ServiceInterface {
public:
    // Ask the desktop to open `document`; 0 when it was handed over, else a
    // failure number: 2 for a local file that does not exist, 31 when no
    // program takes the document (the numbers titles know from the original
    // system).
    virtual int open(const QUrl& document) = 0;
};

} // namespace kiv
