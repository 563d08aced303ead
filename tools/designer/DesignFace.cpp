#include "DesignFace.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace kiv::designer {

void DesignFace::give(QWidget& control, Kind kind, const QString& caption)
{
    if (kind == Kind::None)
        return;
    control.installEventFilter(new DesignFace(control, kind, caption));
    control.setVisible(true);
}

DesignFace::DesignFace(QWidget& control, Kind kind, const QString& caption)
    : QObject(&control), kind_(kind), caption_(caption)
{
}

bool DesignFace::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return false;
    auto& control = static_cast<QWidget&>(*watched);
    QPainter painter(&control);
    if (kind_ == Kind::Magenta) {
        // The control's mask gives the shape.
        painter.fillRect(control.rect(), Qt::magenta);
    } else {
        painter.fillRect(control.rect(), Qt::black);
        painter.setPen(Qt::white);
        painter.drawText(control.rect(), Qt::AlignCenter, caption_);
    }
    return true;
}

} // namespace kiv::designer
