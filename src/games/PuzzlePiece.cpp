#include "games/PuzzlePiece.h"

#include <QMouseEvent>
#include <QPainter>

namespace kiv {

PuzzlePiece::PuzzlePiece(int position, QWidget* parent) : QWidget(parent), position_(position)
{
    setObjectName(QStringLiteral("Image_piece%1").arg(position));
}

void PuzzlePiece::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    resize(picture.size());
    update();
}

void PuzzlePiece::clearPicture()
{
    picture_ = QPixmap();
    update();
}

void PuzzlePiece::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PuzzlePiece::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // a press on a piece never drags the window
    pressed_ = event->button() == Qt::LeftButton;
}

void PuzzlePiece::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !std::exchange(pressed_, false))
        return;
    if (rect().contains(event->position().toPoint()))
        emit clicked(position_);
}

} // namespace kiv
