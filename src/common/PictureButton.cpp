#include "common/PictureButton.h"

#include "common/ImageStore.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace kiv {

PictureButton::PictureButton(const QString& role, const ImageStore& images, QWidget* parent)
    : QWidget(parent), role_(role), images_(images)
{
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::showPicture(const QString& key)
{
    faceKey_ = key;
    const QPixmap picture = images_.picture(key);
    if (!picture.isNull())
        resize(picture.size());
    update();
}

void PictureButton::showUp()
{
    active_ = true;
    setCursor(Qt::PointingHandCursor);
    showPicture(role_ + QStringLiteral("_up"));
}

void PictureButton::setFace(const QString& key, bool active)
{
    active_ = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    showPicture(key);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    const QPixmap picture = images_.picture(faceKey_);
    if (!picture.isNull())
        QPainter(this).drawPixmap(0, 0, picture);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // a press on a button never drags its window
    if (!active_ || event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    if (pressLook_)
        showPicture(role_ + QStringLiteral("_down"));
    emit pressed();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!active_ || !pressed_ || event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    if (pressLook_)
        showPicture(role_ + QStringLiteral("_up"));
    const QPointer<PictureButton> alive(this);
    emit released();
    if (!alive || !rect().contains(event->position().toPoint()))
        return;
    if (beforeClick_)
        beforeClick_();
    if (alive)
        emit clicked();
}

} // namespace kiv
