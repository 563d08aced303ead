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
    } else if (kind_ == Kind::List) {
        const QRect area = control.rect();
        painter.fillRect(area, QColor(64, 64, 64));
        const int bar = qMin(16, area.width() / 6);
        painter.fillRect(QRect(area.right() - bar + 1, 0, bar, area.height()), QColor(40, 40, 40));
        painter.fillRect(QRect(area.right() - bar + 3, 2, bar - 4, qMax(4, area.height() / 4)), QColor(150, 150, 150));
        painter.setPen(Qt::white);
        const int line = qMax(1, painter.fontMetrics().height());
        painter.drawText(QRect(4, 2, area.width() - bar - 8, line), Qt::AlignLeft | Qt::AlignVCenter, caption_);
        painter.setPen(QColor(200, 200, 200));
        for (int row = 1; (row + 1) * line < area.height(); ++row)
            painter.drawText(QRect(4 + 12, 2 + row * line, area.width() - bar - 20, line),
                             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("item %1").arg(row));
    } else {
        painter.fillRect(control.rect(), Qt::black);
        painter.setPen(Qt::white);
        painter.drawText(control.rect(), Qt::AlignCenter, caption_);
    }
    return true;
}

} // namespace kiv::designer
