#include "host/SecondDisc.h"

#include <QEvent>
#include <QWidget>

namespace kiv::sample {

SecondDisc::SecondDisc(QWidget& screen, const QString& appPath) : QObject(&screen)
{
    drives_.drives.append({appPath + QStringLiteral("disc2/"), QStringLiteral("ROVERS_DISC2")});
    screen.installEventFilter(this);
}

SecondDisc::~SecondDisc()
{
    if (installedService<Drives>() == &drives_)
        installService<Drives>(nullptr);
}

bool SecondDisc::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show)
        installService<Drives>(&drives_);
    else if (event->type() == QEvent::Hide && installedService<Drives>() == &drives_)
        installService<Drives>(nullptr);
    return false;
}

} // namespace kiv::sample
