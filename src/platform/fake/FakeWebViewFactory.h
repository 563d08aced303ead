#pragma once

#include "../KivExport.h"
#include "../WebView.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

namespace kiv::fake {

// One navigation of a fake view, as the test reads it afterwards.
struct KIV_EXPORT FakeNavigation {
    // The local path asked for; "" for the empty page.
    QString address;
    // The file's contents at that moment (empty for the empty page or a
    // missing file), so that a test sees what a page file held when shown.
    QByteArray contents;
};

// Browser areas for tests: a navigation finishes at once, Loaded when the
// file exists and Failed when it does not, and is recorded by the factory
// with every other navigation of its views, in order.
class KIV_EXPORT FakeWebViewFactory : public WebViewFactory {
public:
    FakeWebViewFactory() = default;
    ~FakeWebViewFactory() override;

    WebView* createView(QWidget* window) override;
    QString backendName() const override { return QStringLiteral("fake"); }

    // The views made and not yet deleted.
    QList<WebView*> views() const;

    QList<FakeNavigation> navigations;
    int viewsCreated = 0;

private:
    QList<QPointer<WebView>> views_;
};

} // namespace kiv::fake
