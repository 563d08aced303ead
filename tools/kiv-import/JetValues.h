#pragma once

#include <QString>
#include <QVariant>

namespace kiv::jet {

// A Jet date (days since 1899-12-30; for days before it the fraction still
// counts forwards from midnight) as 'YYYY-MM-DD HH:MM:SS', rounded to the
// second, for the whole range Jet allows (years 100 to 9999). An empty text
// for a value outside it.
QString dateText(double days);

// A currency amount in ten-thousandths as the value stored in a title
// database: a double when it reads back exactly at four decimals, else the
// exact decimal text ("-922337203685477.5808").
QVariant currencyValue(qint64 tenThousandths);

} // namespace kiv::jet
