#include "platform/fake/FakeWebViewFactory.h"

#include <QFile>

namespace kiv::fake {
namespace {

class FakeWebView : public WebView {
public:
    FakeWebView(QWidget* window, QList<FakeNavigation>* log) : WebView(window), log_(log) { hide(); }

    // The factory is gone: navigations are no longer recorded.
    void forgetLog() { log_ = nullptr; }

    void navigate(const QString& localPath) override
    {
        QFile page(localPath);
        const bool opened = page.open(QIODevice::ReadOnly);
        record({localPath, opened ? page.readAll() : QByteArray()});
        finish(localPath, opened ? Load::Loaded : Load::Failed);
    }

    void navigateToEmpty() override
    {
        record({QString(), QByteArray()});
        finish(QString(), Load::Loaded);
    }

    Status status() const override { return status_; }

private:
    void record(const FakeNavigation& navigation)
    {
        if (log_)
            log_->append(navigation);
    }

    void finish(const QString& address, Load load)
    {
        status_ = {address, Load::Loading};
        emit statusChanged(status_);
        status_.load = load;
        emit statusChanged(status_);
    }

    QList<FakeNavigation>* log_;
    Status status_;
};

} // namespace

FakeWebViewFactory::~FakeWebViewFactory()
{
    for (const QPointer<WebView>& view : std::as_const(views_)) {
        if (view)
            static_cast<FakeWebView*>(view.data())->forgetLog();
    }
}

WebView* FakeWebViewFactory::createView(QWidget* window)
{
    auto* view = new FakeWebView(window, &navigations);
    ++viewsCreated;
    views_.append(view);
    return view;
}

QList<WebView*> FakeWebViewFactory::views() const
{
    QList<WebView*> alive;
    for (const QPointer<WebView>& view : views_) {
        if (view)
            alive.append(view.data());
    }
    return alive;
}

} // namespace kiv::fake
