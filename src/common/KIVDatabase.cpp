#include "common/KIVDatabase.h"

#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"

#include <QSet>

namespace kiv {
namespace {

// The files whose failure to open has been shown (the user-interface thread
// is the only one that starts databases); one that opens again is forgotten.
QSet<QString>& announcedFailures()
{
    static QSet<QString> paths;
    return paths;
}

} // namespace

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
        if (!db_ && startFailure_) {
            if (!announcedFailures().contains(failedPath_)) {
                announcedFailures().insert(failedPath_);
                ReportUnexpectedError(*startFailure_, QStringLiteral("OpenRsFullUpdate"));
            }
            return nullptr;
        }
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
    startFailure_.reset();
    const QString path = LocalPath(appPath + QLatin1Char('\\') + pFileName);
    try {
        db_ = service<DatabaseEngine>().open(path, ContentPassword());
        announcedFailures().remove(path);
        return {};
    } catch (const KivError& error) {
        failedPath_ = path;
        startFailure_ = error;
        return error.description();
    }
}

void KIVDatabase::prepare(const QString& appPath, const QString& pFileName)
{
    try {
        service<DatabaseEngine>().prepare(LocalPath(appPath + QLatin1Char('\\') + pFileName), ContentPassword());
    } catch (const KivError&) {
        // The start reports what fails.
    }
}

} // namespace kiv
