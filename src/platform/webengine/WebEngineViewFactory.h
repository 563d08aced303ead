#pragma once

#include "platform/WebView.h"

#include <QPointer>

class QWebEngineProfile;

namespace kiv::webengine {

// Browser areas on Qt WebEngine. Every view's page lives on one profile of
// the library's own, kept apart from any profile of the host: nothing is
// stored on disk, local pages may not reach network addresses, and a
// NetworkBlocker turns away every request that is not for a local file.
//
// Chromium's sandbox cannot run for root; the first view of a process run
// as root turns it off (QTWEBENGINE_DISABLE_SANDBOX), other users keep it.
class WebEngineViewFactory : public WebViewFactory {
public:
    // Why Qt WebEngine cannot start in this process, "" when it can. It
    // ends the whole process when its helper program or its resources are
    // missing, so they are looked for first, where it would look.
    static QString startProblem();

    WebView* createView(QWidget* window) override;

private:
    QWebEngineProfile& profile();

    // Made with the first view and owned by the application, so that it
    // goes before WebEngine shuts down, whenever this factory goes.
    QPointer<QWebEngineProfile> profile_;
};

} // namespace kiv::webengine
