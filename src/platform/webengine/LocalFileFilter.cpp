#include "platform/webengine/LocalFileFilter.h"

namespace kiv::webengine {

void LocalFileFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!allows(info.requestUrl()))
        info.block(true);
}

bool LocalFileFilter::allows(const QUrl& url) const
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob") || reach_.allows(url);
}

} // namespace kiv::webengine
