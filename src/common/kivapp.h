#pragma once

#include "../platform/KivExport.h"

#include <QString>

namespace kiv {

class KIVDatabase;
class KivError;

// The text of a text id from the table `strings`; a null text is "".
// When the id cannot be read, `defaultText` decides: "" shows the
// unexpected-error message titled "GetString <id>" and gives "";
// "OPTIONAL" gives "" silently; anything else is returned as it is. On a
// database that is not open only OpenRsFullUpdate reports, and the default
// decides silently.
KIV_EXPORT QString GetString(KIVDatabase& db, const QString& id, const QString& defaultText = QString());

// The value of a data id from the table `data`; a null value is "". A
// missing id gives "", announced with "Missing field <id> in data table"
// when `announceMissing` is set; a failed query shows the unexpected-error
// message titled "GetData <id>" (on a database that is not open only
// OpenRsFullUpdate reports).
KIV_EXPORT QString GetData(KIVDatabase& db, const QString& id, bool announceMissing = true);

// Replace the first "%1", then the first "%2", then the first "%3" of `text`
// by the values, in place; the result is also returned.
KIV_EXPORT QString FillPlaceholders(QString& text, const QString& first, const QString& second = QString(),
                                    const QString& third = QString());

// `text` with the CR of every CR LF pair removed; lone CRs and LFs stay.
KIV_EXPORT QString StripCarriageReturns(const QString& text);

// Show the shared message for a failure nobody expected: titled
// "Unexpected Error <number>, <context>", the error's description as text.
KIV_EXPORT void ReportUnexpectedError(const KivError& error, const QString& context);

} // namespace kiv
