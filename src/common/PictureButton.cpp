#include "common/PictureButton.h"

#include "common/AccessibleControls.h"
#include "common/ImageStore.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace kiv {

PictureButton::PictureButton(const QString& role, const ImageStore& images, QWidget* parent)
    : QWidget(parent), role_(role), images_(images)
{
    InstallAccessibleControls();
    setActive(true);
}

void PictureButton::setActive(bool active)
{
    active_ = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Tab reaches an active button; a mouse click leaves the focus alone.
    setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
    if (!active && hasFocus())
        focusNextChild();
}

void PictureButton::showPicture(const QString& key)
{
    faceKey_ = key;
    const QPixmap picture = images_.picture(key);
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
    update();
}

void PictureButton::showUp()
{
    setActive(true);
    showPicture(role_ + QStringLiteral("_up"));
}

void PictureButton::setFace(const QString& key, bool active)
{
    setActive(active);
    showPicture(key);
}

void PictureButton::click()
{
    if (!active_)
        return;
    const QPointer<PictureButton> alive(this);
    emit pressed();
    if (alive)
        emit released();
    if (alive)
        finishClick();
}

void PictureButton::finishClick()
{
    const QPointer<PictureButton> alive(this);
    if (beforeClick_)
        beforeClick_();
    if (alive)
        emit clicked();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    const QPixmap picture = images_.picture(faceKey_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture);
    if (ShowsFocusMark(*this)) {
        // A dark and a bright ring inside the button, to show on any skin.
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
        const qreal radius = std::min(ring.width(), ring.height()) / 4;
        painter.setPen(QPen(Qt::black, 4));
        painter.drawRoundedRect(ring, radius, radius);
        painter.setPen(QPen(QColor(255, 214, 0), 2));
        painter.drawRoundedRect(ring, radius, radius);
    }
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (active_ && !event->isAutoRepeat() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        click();
    else
        QWidget::keyPressEvent(event);
}

void PictureButton::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void PictureButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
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
    if (alive && rect().contains(event->position().toPoint()))
        finishClick();
}

} // namespace kiv
