#include "platform/textbrowser/TextBrowserView.h"

#include "platform/textbrowser/PageBrowser.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace kiv::textbrowser {
TextBrowserView::TextBrowserView(QWidget* window) : WebView(window), browser_(new PageBrowser(this))
{
    hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    connect(browser_, &QTextBrowser::anchorClicked, this, &TextBrowserView::followLink);
}

void TextBrowserView::navigate(const QString& localPath)
{
    showPage(QUrl::fromLocalFile(localPath), PageReach::ofPage(localPath));
}

void TextBrowserView::navigateToEmpty()
{
    setStatus(QString(), Load::Loading);
    browser_->setSource(QUrl());
    browser_->clear();
    setStatus(QString(), Load::Loaded);
}

void TextBrowserView::showPage(const QUrl& url, const PageReach& reach)
{
    const QString path = url.toLocalFile();
    setStatus(path, Load::Loading);
    browser_->setReach(reach);
    if (!QFileInfo(path).isFile()) {
        browser_->setSource(QUrl());
        browser_->clear();
        setStatus(path, Load::Failed);
        return;
    }
    // Asked for the page it shows, the browser keeps what it has; a reload
    // reads the (rewritten) file again.
    if (browser_->source() == url)
        browser_->reload();
    else
        browser_->setSource(url);
    setStatus(path, Load::Loaded);
}

void TextBrowserView::followLink(const QUrl& link)
{
    const QUrl target = browser_->resolve(link);
    // A network address, or a file outside what the page may read, stays
    // unanswered.
    if (!browser_->reach().allows(target))
        return;
    if (target.adjusted(QUrl::RemoveFragment) == browser_->source().adjusted(QUrl::RemoveFragment)) {
        browser_->scrollToAnchor(target.fragment());
        return;
    }
    showPage(target, browser_->reach());
}

void TextBrowserView::setStatus(const QString& address, Load load)
{
    const Status status{address, load};
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

} // namespace kiv::textbrowser
