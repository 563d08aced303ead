#pragma once

#include <QString>

namespace kiv {

class KIVDatabase;

// The table of a title's team and sponsor messages.
inline const QString kMessageTable = QStringLiteral("sponsormessages");

// True when `db` is open and has no message table: a title without one
// simply has no messages. A database that is not open says nothing here;
// its queries fail the usual way.
bool MessageTableMissing(KIVDatabase& db);

} // namespace kiv
