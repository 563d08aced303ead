#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace kiv {

// The date routines of the print room's calendars and fixture lists. Names
// and formats come from the user's locale (QLocale's default).

// The date `day` days into month `month` of year `year`, counted as the
// titles' runtime counted them: from 30 December 1899 add day + 1 days,
// then month - 1 months, then year - 1900 years, each addition keeping a
// month's last day when it would land beyond it. With day 1 it is the first
// of the month; (31, 2, 2001) is 28 February 2001.
QDate MakeDate(quint8 day, quint8 month, qint16 year);

// The date in the user's short date format ("05/01/2001" in en_GB); "" for
// an invalid date.
QString FormatLocalDate(const QDate& date);

// A date as the content databases store it ("2005-08-13 15:00:00", or the
// date alone), or a date value; an invalid date for anything else.
QDate DateFromValue(const QVariant& value);

// The name of month `month` (1 for January) as it stands on its own, as in
// a calendar's heading or a list of months: abbreviated ("Sep" in en_US,
// "Sept" in en_GB) or in full ("September").
QString MonthName(int month, bool abbreviated);

// The abbreviated name of a weekday as it stands on its own over a
// calendar's column, `weekday` from 1 for Monday to 7 for Sunday.
QString WeekdayName(int weekday);

} // namespace kiv
