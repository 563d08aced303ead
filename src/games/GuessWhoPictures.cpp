#include "games/GuessWhoPictures.h"

#include "games/PaddedNumber.h"
#include "games/StoredNumber.h"
#include "platform/Database.h"
#include "platform/KivError.h"
#include "platform/Recordset.h"

namespace kiv {

QString GuessWhoPictureFile(const QVariant& id, qint32 number, const QString& extension)
{
    return PaddedNumber(id, 4) + QLatin1Char('1') + PaddedNumber(number, 2) + extension;
}

qint32 GuessWhoPictureCount(const QVariant& imageCount)
{
    return qMax(1, StoredNumber(imageCount.toString()));
}

QList<std::pair<QVariant, qint32>> GuessWhoPictureCounts(Database* database, const QString& table)
{
    QList<std::pair<QVariant, qint32>> people;
    if (!database)
        return people;
    try {
        const auto rs = database->openRecordset(
            QStringLiteral("SELECT id, imagecount FROM %1 WHERE imagecount > 0").arg(quoteIdentifier(table)));
        for (int row = 0; row < rs->recordCount(); ++row)
            people.append({rs->valueAt(row, 0), GuessWhoPictureCount(rs->valueAt(row, 1))});
    } catch (const KivError&) {
        // The table's own requirement reports it.
    }
    return people;
}

} // namespace kiv
