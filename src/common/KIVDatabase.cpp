#include "common/KIVDatabase.h"

#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"

namespace kiv {

QVariant KIVDatabase::closeDB()
{
    if (db_)
        db_->close();
    db_.reset();
    return {};
}

std::unique_ptr<Recordset> KIVDatabase::OpenRsFullUpdate(const QString& sql, const QVariantList& params)
{
    try {
        if (!db_)
            throw KivError::standard(ErrObjectNotSet);
        return db_->openRecordset(sql, params);
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("OpenRsFullUpdate"));
        return nullptr;
    }
}

QList<qint32> KIVDatabase::getAllIDs(Recordset& rs, const QString& sFieldName)
{
    QList<qint32> ids;
    const int count = rs.recordCount();
    ids.reserve(count);
    if (count == 0)
        return ids;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        if (ids.size() == count)
            throw KivError::standard(ErrSubscriptOutOfRange);
        ids.append(ToLong(rs.field(sFieldName)));
    }
    rs.moveFirst();
    return ids;
}

QString KIVDatabase::start(const QString& appPath)
{
    return start2(appPath, QStringLiteral("data.kiv"));
}

QString KIVDatabase::start2(const QString& appPath, const QString& pFileName)
{
    closeDB();
    try {
        db_ = service<DatabaseEngine>().open(LocalPath(appPath + QLatin1Char('\\') + pFileName), ContentPassword());
        return {};
    } catch (const KivError& error) {
        return error.description();
    }
}

} // namespace kiv
