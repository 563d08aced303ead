#include "common/NoEntrySign.h"

#include <QTimer>

namespace kiv {

NoEntrySign::NoEntrySign(QWidget* parent) : QWidget(parent), vanishTimer_(new QTimer(this))
{
    vanishTimer_->setObjectName(QStringLiteral("Timer_vanish"));
    vanishTimer_->setSingleShot(true);
    vanishTimer_->setInterval(kVanishMs);
    connect(vanishTimer_, &QTimer::timeout, this, &NoEntrySign::vanish);
}

void NoEntrySign::vanish()
{
    vanishTimer_->stop();
    emit finish();
}

void NoEntrySign::startWaiting()
{
    vanishTimer_->start();
}

} // namespace kiv
