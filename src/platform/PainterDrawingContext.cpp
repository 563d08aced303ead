#include "platform/PainterDrawingContext.h"

#include <QPainter>
#include <QTransform>

namespace kiv {

PainterDrawingContext::PainterDrawingContext(QPainter& painter, const QSize& size)
    : painter_(painter), size_(size), ascent_(painter.fontMetrics().ascent())
{
}

void PainterDrawingContext::drawPicture(const QImage& picture, const QRect& target)
{
    // QPainter normalises a rectangle of negative size instead of mirroring
    // into it (and places it a few pixels off), so the mirroring is a
    // transform about the rectangle's given corner.
    painter_.save();
    QTransform mirror;
    mirror.translate(target.x(), target.y());
    mirror.scale(target.width() < 0 ? -1 : 1, target.height() < 0 ? -1 : 1);
    painter_.setTransform(mirror, true);
    painter_.drawImage(QRect(0, 0, qAbs(target.width()), qAbs(target.height())), picture);
    painter_.restore();
}

void PainterDrawingContext::setFont(const QFont& font)
{
    painter_.setFont(font);
    ascent_ = painter_.fontMetrics().ascent();
}

void PainterDrawingContext::setTextColour(const QColor& colour)
{
    painter_.setPen(colour);
}

void PainterDrawingContext::drawText(const QPoint& topLeft, const QString& text)
{
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + ascent_), text);
}

} // namespace kiv
