/*
 * Moves through the title's screens by sending mouse events to their buttons. walkEveryScreen
 * calls atScreen for the screen shown first, then visits each named screen from there and goes
 * back, since the next button is looked up on the screen then shown.
 */
#include "host/ScreenWalk.h"

#include "host/TitleScreen.h"
#include "host/TitleWindow.h"

#include <QApplication>
#include <QMouseEvent>

namespace kiv::sample {
namespace {

// Click the shown screen's widget of that name; the screen then shown,
// once the one left has gone.
TitleScreen& clickThrough(TitleWindow& window, const QString& widget)
{
    click(window.screen().findChild<QWidget*>(widget));
    // processEvents alone may leave deferred deletes waiting, so they are sent first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return window.screen();
}

} // namespace

void click(QWidget* widget)
{
    // findChild gives null when the screen has no such widget; the click is then skipped and the
    // same screen stays.
    if (!widget)
        return;
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &release);
}

TitleScreen& visit(TitleWindow& window, const QString& name)
{
    return clickThrough(window, QStringLiteral("kivButton_") + name);
}

TitleScreen& goBack(TitleWindow& window)
{
    return clickThrough(window, QStringLiteral("kivButton_back"));
}

void walkEveryScreen(TitleWindow& window, const std::function<void(TitleScreen& screen)>& atScreen)
{
    atScreen(window.screen());
    for (const QString& name : TitleWindow::screenNames()) {
        atScreen(visit(window, name));
        goBack(window);
    }
}

} // namespace kiv::sample
