#include "print/PreviewBox.h"

#include <QPainter>

namespace kiv {

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& PreviewBox::surface()
{
    if (page_.size() != size()) {
        page_ = QImage(size(), QImage::Format_RGB32);
        page_.fill(Qt::white);
    }
    return page_;
}

void PreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, page_);
}

} // namespace kiv
