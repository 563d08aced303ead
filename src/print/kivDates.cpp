#include "print/kivDates.h"

#include <QDateTime>
#include <QLocale>

namespace kiv {

QDate MakeDate(quint8 day, quint8 month, qint16 year)
{
    // QDate's month and year additions keep the month's last day, as the
    // runtime's did.
    return QDate(1899, 12, 30).addDays(day + 1).addMonths(month - 1).addYears(year - 1900);
}

QString FormatLocalDate(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

QDate DateFromValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    case QMetaType::QString: return QDate::fromString(value.toString().left(10), Qt::ISODate);
    default: return {};
    }
}

QString MonthName(int month, bool abbreviated)
{
    return QLocale().standaloneMonthName(month, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString WeekdayName(int weekday)
{
    return QLocale().standaloneDayName(weekday, QLocale::ShortFormat);
}

} // namespace kiv
