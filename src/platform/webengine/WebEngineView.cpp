#include "platform/webengine/WebEngineView.h"

#include "platform/webengine/LocalPage.h"

#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace kiv::webengine {
namespace {

const QUrl kEmptyPage(QStringLiteral("about:blank"));
// Chromium's net::ERR_ABORTED: the load made way for another.
constexpr int kAborted = -3;

// What the view reports as its address: local files by their path, the
// empty page as "", anything else as written.
QString addressOf(const QUrl& url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.isEmpty() || url == kEmptyPage)
        return {};
    return url.toString();
}

} // namespace

WebEngineView::WebEngineView(QWebEngineProfile& profile, QWidget* window)
    : WebView(window), view_(new QWebEngineView(this))
{
    hide();
    // The page is the view's child, so it goes before the profile does.
    view_->setPage(page_ = new LocalPage(profile, view_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_->page(), &QWebEnginePage::loadingChanged, this, &WebEngineView::loadingChanged);
    // A renderer that ends (cannot start, or crashes) ends the page with it;
    // the next navigation starts another.
    connect(view_->page(), &QWebEnginePage::renderProcessTerminated, this, [this] {
        if (status_.load == Load::Loading)
            setStatus(view_->url(), Load::Failed);
    });
}

void WebEngineView::navigate(const QString& localPath)
{
    load(QUrl::fromLocalFile(localPath));
}

void WebEngineView::navigateToEmpty()
{
    load(kEmptyPage);
}

void WebEngineView::load(const QUrl& url)
{
    setStatus(url, Load::Loading);
    page_->open(url);
}

void WebEngineView::loadingChanged(const QWebEngineLoadingInfo& info)
{
    // A load reports the page it ended on, which is not the one asked for
    // when a script or a link of the page moved it on while it loaded. A
    // load that another replaced ends as aborted, or stopped; only the one
    // that replaced it counts. A navigation that the page refuses starts
    // and ends without a trace: the page stays, and so does its status.
    if (!page_->mayShow(info.url()))
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus: setStatus(info.url(), Load::Loading); break;
    case QWebEngineLoadingInfo::LoadSucceededStatus: setStatus(info.url(), Load::Loaded); break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (!(info.errorDomain() == QWebEngineLoadingInfo::InternalErrorDomain && info.errorCode() == kAborted))
            setStatus(info.url(), Load::Failed);
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus: break;
    }
}

void WebEngineView::setStatus(const QUrl& url, Load load)
{
    const Status status{addressOf(url), load};
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

} // namespace kiv::webengine
