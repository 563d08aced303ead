#include "support/FlashFrames.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace kiv::test {

int flashFrameShown(QWidget& widget, const QRect& playerArea, const swf::NumberedMovie& movie)
{
    const QSizeF stage = QSizeF(movie.stage).scaled(QSizeF(playerArea.size()), Qt::KeepAspectRatio);
    const QPointF corner =
        playerArea.topLeft() + QPointF(playerArea.width() - stage.width(), playerArea.height() - stage.height()) / 2;
    return movie.frameShown(widget.grab().toImage(), QRectF(corner, stage).toRect());
}

bool waitUntil(const std::function<bool()>& reached, int timeoutMs)
{
    if (reached())
        return true;
    QEventLoop loop;
    QTimer check;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (reached() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start(1);
    loop.exec();
    return reached();
}

} // namespace kiv::test
