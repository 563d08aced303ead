#include "platform/webengine/NetworkBlocker.h"

#include <QUrl>

namespace kiv::webengine {

bool NetworkBlocker::allows(const QUrl& url)
{
    // A list of what may pass, not of what may not: a scheme this list does
    // not know is blocked.
    const QString scheme = url.scheme();
    return scheme == QLatin1String("file") || scheme == QLatin1String("data") || scheme == QLatin1String("about") ||
           scheme == QLatin1String("blob");
}

void NetworkBlocker::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!allows(info.requestUrl()))
        info.block(true);
}

} // namespace kiv::webengine
