#include "games/PaddedNumber.h"

namespace kiv {

QString PaddedNumber(const QVariant& value, int width)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok)
        return value.toString();
    const QString padded = QStringLiteral("%1").arg(qAbs(number), width, 10, QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + padded : padded;
}

} // namespace kiv
