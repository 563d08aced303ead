#pragma once

#include <QString>

namespace kiv::jet {

// A Jet date (days since 1899-12-30; for days before it the fraction still
// counts forwards from midnight) as 'YYYY-MM-DD HH:MM:SS', rounded to the
// second, for the whole range Jet allows (years 100 to 9999). An empty text
// for a value outside it.
QString dateText(double days);

// A currency amount in ten-thousandths as the value stored in a title
// database: a double that reads back exactly at four decimals. An amount a
// double cannot hold that exactly (beyond about 900 billion) raises KivError
// with its exact text ("-922337203685477.5808"): kept as text, the column's
// numeric affinity would turn it into a rounded double all the same.
double currencyValue(qint64 tenThousandths);

} // namespace kiv::jet
