#include "video/StretchedPicture.h"

#include <QPainter>

namespace kiv {

StretchedPicture::StretchedPicture(QWidget& parent, const QPixmap& picture, const QString& name)
    : QWidget(&parent), picture_(picture)
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StretchedPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!picture_.isNull())
        painter.drawPixmap(rect(), picture_);
}

} // namespace kiv
