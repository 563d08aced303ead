#include "platform/Hourglass.h"

#include <QCursor>
#include <QGuiApplication>

namespace kiv {

Hourglass::Hourglass()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Hourglass::~Hourglass()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace kiv
