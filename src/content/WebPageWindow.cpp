#include "content/WebPageWindow.h"
#include "content/WebPageWindow_p.h"

#include "common/PictureButton.h"
#include "platform/WebView.h"

namespace kiv {
namespace {

const QSize kWindowSize(576, 496);
constexpr int kCornerSize = 48;
const QRect kBrowserArea(44, 39, 485, 365);
const QString kCloseSound = QStringLiteral("g1_s11");

} // namespace

WebPageWindow::WebPageWindow(Placement placement, QPoint closeAt, QWidget* owner)
    : KivWindow(kWindowSize, kCornerSize, placement, owner), d(std::make_unique<WebPageWindowPrivate>())
{
    d->browser_ = service<WebViewFactory>().createView(this);
    d->browser_->setObjectName(QStringLiteral("WebBrowser"));
    d->browser_->setGeometry(kBrowserArea);
    PictureButton* close = addButton(QStringLiteral("close"), closeAt, kCloseSound);
    connect(close, &PictureButton::clicked, this, &QWidget::close);
}

void WebPageWindow::loadSkin(const QString& appPath, const QString& background, const QString& closeUp,
                             const QString& closeDown)
{
    setAppPath(appPath);
    loadBackground(background);
    loadImage(QStringLiteral("close_up"), closeUp);
    loadImage(QStringLiteral("close_down"), closeDown);
    button(QStringLiteral("close"))->showUp();
}

void WebPageWindow::showPage(const QString& localPath)
{
    if (localPath.isEmpty())
        d->browser_->navigateToEmpty();
    else
        d->browser_->navigate(localPath);
    d->browser_->show();
}

WebView& WebPageWindow::browser() const
{
    return *d->browser_;
}

WebPageWindow::~WebPageWindow() = default;

} // namespace kiv
