#include "platform/webengine/LocalPage.h"

#include "platform/webengine/LocalFileFilter.h"

namespace kiv::webengine {

LocalPage::LocalPage(QWebEngineProfile& profile, QObject* parent)
    : QWebEnginePage(&profile, parent), filter_(new LocalFileFilter(this))
{
    setUrlRequestInterceptor(filter_);
}

void LocalPage::open(const QUrl& url)
{
    filter_->setReach(url.isLocalFile() ? PageReach::ofPage(url.toLocalFile()) : PageReach());
    opened_ = url;
    if (url == this->url())
        triggerAction(Reload);
    else
        load(url);
}

bool LocalPage::mayGoTo(const QUrl& url, bool mainFrame) const
{
    // A frame may also show an empty document or one the page carries
    // itself; the page itself only files of its folder.
    const QString scheme = url.scheme();
    if (!mainFrame &&
        (scheme == QLatin1String("about") || scheme == QLatin1String("data") || scheme == QLatin1String("blob")))
        return true;
    return url.isLocalFile() && filter_->allows(url);
}

bool LocalPage::acceptNavigationRequest(const QUrl& url, NavigationType /*type*/, bool isMainFrame)
{
    return isMainFrame ? mayShow(url) : mayGoTo(url, false);
}

QWebEnginePage* LocalPage::createWindow(WebWindowType /*type*/)
{
    return nullptr;
}

} // namespace kiv::webengine
