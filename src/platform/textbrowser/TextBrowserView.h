#pragma once

#include "platform/PageReach.h"
#include "platform/WebView.h"

namespace kiv::textbrowser {

class PageBrowser;

// A browser area on Qt's rich text browser: HTML 4 and CSS 2 without
// scripts, loaded at once, no network at all, and no file outside the
// reach of the page navigated to (PageReach::ofPage), by links neither.
// The light view where Qt WebEngine cannot start.
class TextBrowserView : public WebView {
    Q_OBJECT
public:
    explicit TextBrowserView(QWidget* window);

    void navigate(const QString& localPath) override;
    void navigateToEmpty() override;
    Status status() const override { return status_; }

private:
    // Show `url`, which may read what `reach` allows.
    void showPage(const QUrl& url, const PageReach& reach);
    void followLink(const QUrl& link);
    void setStatus(const QString& address, Load load);

    PageBrowser* browser_;
    Status status_;
};

} // namespace kiv::textbrowser
