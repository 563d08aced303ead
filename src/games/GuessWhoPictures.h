#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace kiv {

class Database;

// How the guess-who window names its pictures: picture `number` (from 1)
// of the person `id`, in the folder guesswho_directory ("0012" "1" "03" +
// extension).
QString GuessWhoPictureFile(const QVariant& id, qint32 number, const QString& extension);

// The number of pictures the window may show of a person, from the row's
// `imagecount`.
qint32 GuessWhoPictureCount(const QVariant& imageCount);

// Every person of a guess-who table that has pictures, with their number:
// what the window can show. Empty without a database or when the table
// cannot be read.
QList<std::pair<QVariant, qint32>> GuessWhoPictureCounts(Database* database, const QString& table);

} // namespace kiv
