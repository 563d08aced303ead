#pragma once

#include "platform/WebView.h"

#include <QUrl>

class QWebEngineProfile;
class QWebEngineView;
class QWebEngineLoadingInfo;

namespace kiv::webengine {

class LocalPage;

// A browser area on Qt WebEngine: a QWebEngineView filling the view, its
// page a LocalPage on the library's own profile (see WebEngineViewFactory).
class WebEngineView : public WebView {
    Q_OBJECT
public:
    WebEngineView(QWebEngineProfile& profile, QWidget* window);

    void navigate(const QString& localPath) override;
    void navigateToEmpty() override;
    Status status() const override { return status_; }

private:
    void load(const QUrl& url);
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void setStatus(const QUrl& url, Load load);

    QWebEngineView* view_;
    LocalPage* page_;
    Status status_;
};

} // namespace kiv::webengine
