#include "JetValues.h"

#include "platform/KivError.h"

#include <QDate>

#include <cmath>
#include <cstdio>

namespace kiv::jet {
namespace {

constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kCurrencyScale = 10000;

QString exactCurrencyText(qint64 tenThousandths)
{
    // Work on the magnitude as unsigned so the most negative amount works.
    const bool negative = tenThousandths < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / kCurrencyScale)
        .arg(magnitude % kCurrencyScale, 4, 10, QLatin1Char('0'));
}

} // namespace

QString dateText(double days)
{
    if (!std::isfinite(days))
        return {};
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    qint64 seconds = qint64(std::llround(fraction * kSecondsPerDay));
    qint64 day = qint64(whole);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++day;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return {};
    int year = 0, month = 0, dayOfMonth = 0;
    date.getDate(&year, &month, &dayOfMonth);
    const int second = int(seconds); // under a day here
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, dayOfMonth, second / 3600,
                  second / 60 % 60, second % 60);
    return QString::fromLatin1(text);
}

double currencyValue(qint64 tenThousandths)
{
    // Below 2^52 the division is off by less than half a ten-thousandth, so
    // the amount reads back exactly.
    constexpr qint64 kAlwaysExact = qint64(1) << 52;
    if (tenThousandths > -kAlwaysExact && tenThousandths < kAlwaysExact)
        return double(tenThousandths) / kCurrencyScale;
    const QString exact = exactCurrencyText(tenThousandths);
    const double value = double(tenThousandths) / kCurrencyScale;
    if (QString::number(value, 'f', 4) != exact)
        throw KivError(ErrOverflow,
                       QStringLiteral("Currency amount %1 has more digits than the title database keeps.").arg(exact));
    return value;
}

} // namespace kiv::jet
