#include "host/SnapshotPresenter.h"

#include <KIVCommon2/platform/WebView.h>
#include <KIVCommon2/video/KIVVideoPlayer.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace kiv::sample {
namespace {

void waitFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void settlePages(QWidget& window)
{
    const QList<WebView*> views = window.findChildren<WebView*>();
    if (views.isEmpty())
        return;
    QElapsedTimer waited;
    waited.start();
    const auto loading = [&views] {
        return std::any_of(views.begin(), views.end(),
                           [](const WebView* view) { return view->status().load == WebView::Load::Loading; });
    };
    while (loading() && waited.elapsed() < 5000)
        waitFor(20);
    // A loaded page is painted at the next frames.
    waitFor(400);
}

void settleVideos(QWidget& window)
{
    const QList<KIVVideoPlayer*> players = window.findChildren<KIVVideoPlayer*>();
    if (std::any_of(players.begin(), players.end(), [](const QWidget* player) { return player->isVisible(); }))
        waitFor(1500);
}

} // namespace

void settleForPicture(QWidget& window)
{
    settlePages(window);
    settleVideos(window);
}

void SnapshotPresenter::setPrefix(const QString& prefix)
{
    prefix_ = prefix;
    count_ = 0;
}

MessageAnswer SnapshotPresenter::showMessage(const Message& message)
{
    std::printf("  message \"%s\": %s\n", qPrintable(message.title), qPrintable(message.text));
    switch (message.buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::OkCancel: return MessageAnswer::Cancel;
    case MessageButtons::YesNo: return MessageAnswer::No;
    }
    return MessageAnswer::Cancel;
}

void SnapshotPresenter::showModal(QDialog& window)
{
    window.show();
    QCoreApplication::processEvents();
    settleForPicture(window);
    QImage shaped(window.size(), QImage::Format_ARGB32);
    shaped.fill(Qt::transparent);
    {
        QPainter painter(&shaped);
        if (!window.mask().isEmpty())
            painter.setClipRegion(window.mask());
        painter.drawPixmap(0, 0, window.grab());
    }
    const QString file = nextFile("window");
    shaped.save(file);
    std::printf("  window %s written to %s\n", window.metaObject()->className(), qPrintable(file));
    window.hide();
}

QAction* SnapshotPresenter::showPopupMenu(QMenu& menu, const QPoint& position)
{
    menu.popup(position);
    QCoreApplication::processEvents();
    const QString file = nextFile("menu");
    menu.grab().save(file);
    std::printf("  menu written to %s\n", qPrintable(file));
    menu.hide();
    return nullptr;
}

QString SnapshotPresenter::nextFile(const char* kind)
{
    return QDir(folder_).absoluteFilePath(
        QStringLiteral("%1-%2-%3.png").arg(prefix_, QLatin1String(kind)).arg(++count_));
}

} // namespace kiv::sample
