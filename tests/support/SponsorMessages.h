#pragma once

#include "support/TestTitle.h"

#include <QString>
#include <QVariant>

namespace kiv::test {

// The table of a title's team and sponsor messages, as the titles store it.
void createMessageTable(TestTitle& title);
// A message of set `set` (1 team, 2 sponsor) dated `date` ("2001-05-20").
void addMessage(TestTitle& title, qint32 set, const QString& date, const QVariant& message);

} // namespace kiv::test
