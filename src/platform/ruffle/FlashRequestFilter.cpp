#include "platform/ruffle/FlashRequestFilter.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kiv::ruffle {

void FlashRequestFilter::allowFolders(const QStringList& folders)
{
    folders_.clear();
    for (const QString& folder : folders) {
        const QString canonical = QDir(folder).canonicalPath();
        if (!canonical.isEmpty())
            folders_.append(canonical);
    }
}

void FlashRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!allows(info.requestUrl()))
        info.block(true);
}

bool FlashRequestFilter::allows(const QUrl& url) const
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob"))
        return true;
    if (!url.isLocalFile())
        return false;
    // Where the file really is, after links; a file that does not exist
    // has nothing to read either way.
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (const QString& folder : folders_) {
        if (file.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace kiv::ruffle
