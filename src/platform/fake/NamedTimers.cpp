#include "platform/fake/NamedTimers.h"

#include <QTimer>

namespace kiv::fake {

QTimer* namedTimer(const QObject& owner, const char* name)
{
    return owner.findChild<QTimer*>(QString::fromLatin1(name));
}

bool fireTimer(const QObject& owner, const char* name)
{
    QTimer* timer = namedTimer(owner, name);
    return timer && QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace kiv::fake
