#pragma once

#include "platform/KivExport.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

namespace kiv {

// The local files one page of a title may read: those inside some folders
// (and the folders below them) and a few single files, where they really
// are, after links and "..". A page of a title reads the title's files and
// nothing else of the machine. Exported for the backend modules.
class KIV_EXPORT PageReach {
public:
    PageReach() = default;
    explicit PageReach(const QStringList& folders, const QStringList& files = {});

    // The reach of the page at `pagePath` (an absolute path): its own
    // folder. A page in the user's private runtime or cache folder, where
    // the library writes its message pages and no title writes, reads the
    // page itself and the folder its first <base href> names (the title
    // folder of the message), not the other files of that private folder.
    static PageReach ofPage(const QString& pagePath);

    // The first <base href="..."> of a page's text, or an empty address.
    static QUrl baseOf(const QByteArray& page);

    // Whether `url` is a local file inside the reach.
    bool allows(const QUrl& url) const;

private:
    QStringList folders_;
    QStringList files_;
};

} // namespace kiv
