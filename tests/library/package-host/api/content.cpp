#include "Api.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/common/noEntry.h>
#include <KIVCommon2/content/InfoWeb.h>
#include <KIVCommon2/content/frmHelpWeb.h>
#include <KIVCommon2/content/frmInfoWeb.h>
#include <KIVCommon2/content/frmShopWeb.h>
#include <KIVCommon2/content/frmWeb.h>
#include <KIVCommon2/platform/fake/FakeWebViewFactory.h>

namespace api {

void exerciseContent(const Title& title)
{
    const QString& app = title.appPath;
    kiv::fake::FakeWebViewFactory views;
    kiv::ScopedService<kiv::WebViewFactory> fakeViews(views);
    check(kiv::service<kiv::WebViewFactory>().backendName() == QStringLiteral("fake"), "WebViewFactory::backendName");

    kiv::InfoWeb info;
    QObject::connect(&info, &kiv::InfoWeb::propertyChanged, [](const QString&) {});
    kiv::MemoryPropertyBag bag;
    info.readProperties(bag);
    info.setSWebPage(info.sWebPage());
    info.writeProperties(bag);
    check(info.pageExists(app), "pageExists");
    info.showInfo(app);

    kiv::KIVDatabase db;
    db.start(app);
    kiv::frmInfoWeb infoWindow;
    infoWindow.start(&db, app, QStringLiteral("help\\info.htm"));
    infoWindow.showModal();
    kiv::frmHelpWeb help;
    help.start(&db, app, QStringLiteral("help\\print.htm"));
    kiv::frmShopWeb shop;
    shop.start(&db, app, QStringLiteral("shop\\"), QStringLiteral(".htm"));
    kiv::frmWeb messages;
    messages.start(db, app, 1);
    messages.previousSign().start();
    messages.nextSign().start();
    messages.showModeless();
    messages.close();

    kiv::WebView& browser = messages.browser();
    QObject::connect(&browser, &kiv::WebView::statusChanged, [](const kiv::WebView::Status&) {});
    browser.navigateToEmpty();
    browser.navigate(app + QStringLiteral("help/info.htm"));
    check(browser.status().load == kiv::WebView::Load::Loaded, "WebView::navigate");
    check(!views.views().isEmpty() && views.navigations.size() > 5, "page windows navigate their browsers");
}

} // namespace api
