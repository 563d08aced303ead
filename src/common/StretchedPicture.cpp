/*
 * Paints a pixmap scaled to the widget's current size, over black or over whatever lies beneath.
 */
#include "common/StretchedPicture.h"

#include <QPainter>

namespace kiv {

StretchedPicture::StretchedPicture(QWidget* parent, Background background, const QString& name)
    : QWidget(parent), background_(background)
{
    setObjectName(name);
    // With this attribute Qt no longer erases the background before painting, so paintEvent must
    // cover the whole box itself, even without a picture.
    if (background_ == Background::Black)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void StretchedPicture::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void StretchedPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_ == Background::Black)
        painter.fillRect(rect(), Qt::black);
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

} // namespace kiv
