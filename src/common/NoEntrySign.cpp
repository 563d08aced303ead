#include "common/NoEntrySign.h"
#include "common/NoEntrySign_p.h"

#include <QTimer>

namespace kiv {

NoEntrySign::NoEntrySign(QWidget* parent) : QWidget(parent), d(std::make_unique<NoEntrySignPrivate>())
{
    d->vanishTimer_ = new QTimer(this);
    d->vanishTimer_->setObjectName(QStringLiteral("Timer_vanish"));
    d->vanishTimer_->setSingleShot(true);
    d->vanishTimer_->setInterval(kVanishMs);
    connect(d->vanishTimer_, &QTimer::timeout, this, &NoEntrySign::vanish);
}

void NoEntrySign::vanish()
{
    d->vanishTimer_->stop();
    emit finish();
}

void NoEntrySign::startWaiting()
{
    d->vanishTimer_->start();
}

NoEntrySign::~NoEntrySign() = default;

} // namespace kiv
