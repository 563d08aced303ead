#include "content/PagingWebWindow.h"
#include "content/PagingWebWindow_p.h"

#include "common/PictureButton.h"
#include "common/noEntry.h"
#include "content/Manifests.h"
#include "platform/WebView.h"

#include <QHideEvent>

namespace kiv {
namespace {

struct ButtonSkin {
    const char* role;
    QPoint at;
    QString up;
    QString down;
};
const ButtonSkin kButtons[] = {
    {"prev", {130, 422}, QStringLiteral("data3\\b\\c2_b1_up.kiv"), QStringLiteral("data3\\b\\c2_b1_down.kiv")},
    {"next", {381, 422}, QStringLiteral("data3\\b\\c2_b2_up.kiv"), QStringLiteral("data3\\b\\c2_b2_down.kiv")},
    {"close", {486, 422}, QStringLiteral("data3\\b\\c2_b3_up.kiv"), QStringLiteral("data3\\b\\c2_b3_down.kiv")},
};
const ButtonSkin& kPrevious = kButtons[0];
const ButtonSkin& kNext = kButtons[1];
const ButtonSkin& kClose = kButtons[2];

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmWeb, frmShopWeb");
const QString kWhenMissing = QStringLiteral("the window does not open; the error reaches the caller");

noEntry* makeSign(QWidget* window, const char* name, QPoint at)
{
    auto* sign = new noEntry(window);
    sign->setObjectName(QLatin1String(name));
    sign->move(at);
    sign->hide();
    QObject::connect(sign, &noEntry::finish, sign, &QWidget::hide);
    return sign;
}

} // namespace

const TitleManifest::Entries& manifests::pagingWebWindow()
{
    static const TitleManifest::Entries requirements{QStringLiteral("frmWeb, frmShopWeb"),
                                                     {
                                                         {Kind::Picture, kPrevious.up, {}, kComponent, kWhenMissing},
                                                         {Kind::Picture, kPrevious.down, {}, kComponent, kWhenMissing},
                                                         {Kind::Picture, kNext.up, {}, kComponent, kWhenMissing},
                                                         {Kind::Picture, kNext.down, {}, kComponent, kWhenMissing},
                                                         {Kind::Picture, kClose.up, {}, kComponent, kWhenMissing},
                                                         {Kind::Picture, kClose.down, {}, kComponent, kWhenMissing},
                                                     }};
    return requirements;
}

PagingWebWindow::PagingWebWindow(QWidget* owner)
    : WebPageWindow(Placement::CentredOnScreen, kClose.at, owner), d(std::make_unique<PagingWebWindowPrivate>())
{
    d->previousSign_ = makeSign(this, "noEntry_prev", {131, 423});
    d->nextSign_ = makeSign(this, "noEntry_next", {382, 423});
    PictureButton* previous = addButton(QLatin1String(kPrevious.role), kPrevious.at, QString());
    PictureButton* next = addButton(QLatin1String(kNext.role), kNext.at, QString());
    connect(previous, &PictureButton::clicked, this, [this] { turn(false); });
    connect(next, &PictureButton::clicked, this, [this] { turn(true); });
    // The signs cover their buttons.
    d->previousSign_->raise();
    d->nextSign_->raise();
}

void PagingWebWindow::loadPagingSkin(const QString& appPath, const QString& background)
{
    loadSkin(appPath, background, kClose.up, kClose.down);
    for (const ButtonSkin* skin : {&kPrevious, &kNext}) {
        const QString role = QLatin1String(skin->role);
        loadImage(role + QStringLiteral("_up"), skin->up);
        loadImage(role + QStringLiteral("_down"), skin->down);
        button(role)->showUp();
    }
}

void PagingWebWindow::turn(bool forward)
{
    if (forward ? showNext() : showPrevious())
        return;
    noEntry& sign = forward ? *d->nextSign_ : *d->previousSign_;
    sign.show();
    sign.start();
}

void PagingWebWindow::hideEvent(QHideEvent* event)
{
    // The page is let go before the window is: a page file must not stay
    // in use by a window that is closing.
    if (!event->spontaneous())
        browser().navigateToEmpty();
    WebPageWindow::hideEvent(event);
}

noEntry& PagingWebWindow::previousSign() const
{
    return *d->previousSign_;
}

noEntry& PagingWebWindow::nextSign() const
{
    return *d->nextSign_;
}

PagingWebWindow::~PagingWebWindow() = default;

} // namespace kiv
