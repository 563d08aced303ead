#pragma once

#include "platform/WebView.h"

#include <QPointer>

class QWebEngineProfile;

namespace kiv::webengine {

// Browser areas on Qt WebEngine. Every view's page lives on one profile of
// the library's own (see makeLocalProfile).
class WebEngineViewFactory : public WebViewFactory {
public:
    // Why Qt WebEngine cannot start in this process, "" when it can. It
    // ends the whole process when its helper program or its resources are
    // missing, so they are looked for first, where it would look.
    static QString startProblem();

    WebView* createView(QWidget* window) override;
    QString backendName() const override { return QStringLiteral("Qt WebEngine"); }

private:
    QWebEngineProfile& profile();

    // Made with the first view and owned by the application, so that it
    // goes before WebEngine shuts down, whenever this factory goes.
    QPointer<QWebEngineProfile> profile_;
};

} // namespace kiv::webengine
