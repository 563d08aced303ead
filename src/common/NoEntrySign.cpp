#include "common/NoEntrySign.h"

namespace kiv {

NoEntrySign::NoEntrySign(QWidget* parent) : QWidget(parent)
{
    vanishTimer_.setSingleShot(true);
    connect(&vanishTimer_, &QTimer::timeout, this, &NoEntrySign::vanishTick);
}

void NoEntrySign::vanishTick()
{
    vanishTimer_.stop();
    emit finish();
}

void NoEntrySign::startWaiting()
{
    vanishTimer_.start(kVanishMs);
}

} // namespace kiv
