#pragma once

#include <QUrl>

namespace kiv {

// Opens a document or a web address with the desktop's default program.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;

    // Ask the desktop to open `document`; 0 when it was handed over, else a
    // failure number: 2 for a local file that does not exist, 31 when no
    // program takes the document (the numbers titles know from the original
    // system).
    virtual int open(const QUrl& document) = 0;

    // The opener in use: the one installed, else the desktop's.
    static DocumentOpener& current();
    // Install another opener (nullptr returns to the desktop's).
    static void install(DocumentOpener* opener);
};

} // namespace kiv
