#include "support/WebViewWait.h"

#include <QEventLoop>
#include <QTimer>

namespace kiv::test {

bool waitForStatus(WebView& view, const std::function<bool(const WebView::Status&)>& reached, int timeoutMs)
{
    if (reached(view.status()))
        return true;
    QEventLoop loop;
    QObject::connect(&view, &WebView::statusChanged, &loop, [&](const WebView::Status& status) {
        if (reached(status))
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return reached(view.status());
}

bool waitForLoad(WebView& view, WebView::Load load, int timeoutMs)
{
    return waitForStatus(
        view, [load](const WebView::Status& status) { return status.load == load; }, timeoutMs);
}

} // namespace kiv::test
