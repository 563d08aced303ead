#include "content/data/ClassType3.h"

#include "common/KIVDatabase.h"
#include "common/kivNumbers.h"
#include "common/kivapp.h"
#include "platform/Database.h"
#include "platform/KivError.h"

namespace kiv {
namespace {

// Pages and media items of one record are counted in 16 bits, as titles
// have always had them.
constexpr int kMostItemsPerRecord = 32767;

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// The rows of a query; ErrObjectNotSet without a connection or when the
// query could not be opened (OpenRsFullUpdate has already said why).
std::unique_ptr<Recordset> query(KIVDatabase* db, const QString& sql, const QVariantList& params = {})
{
    std::unique_ptr<Recordset> rs = db ? db->OpenRsFullUpdate(sql, params) : nullptr;
    if (!rs)
        throw KivError::standard(ErrObjectNotSet);
    return rs;
}

void requireCountable(const Recordset& rs)
{
    if (rs.recordCount() > kMostItemsPerRecord)
        throw KivError::standard(ErrOverflow);
}

// An optional column's cell: a column the table lacks (index -1) reads as
// Null.
QVariant optionalCell(const Recordset& rs, int row, int column)
{
    return column < 0 ? QVariant() : rs.valueAt(row, column);
}

// At least `digits` digits, zeros in front and the sign before them, as the
// format "0000" writes a number.
QString zeroPadded(qint64 value, int digits)
{
    const QString magnitude = QString::number(value < 0 ? -value : value).rightJustified(digits, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + magnitude : magnitude;
}

// Run one operation's reading; a failure is shown with the operation's
// context and gives an empty list.
template <typename Read> auto reported(const char* context, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QString::fromLatin1(context));
        return {};
    }
}

} // namespace

QList<typeType3> ClassType3::start(KIVDatabase& pDB, const QString& pMainTable, const QString& pTextTable,
                                   const QString& pMediaTable, const QString& pFileExt)
{
    db_ = &pDB;
    textTable_ = pTextTable;
    mediaTable_ = pMediaTable;
    fileExt_ = pFileExt;
    return reported("ClassType3 start", [&] {
        const auto rs = query(db_, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(quoteIdentifier(pMainTable)));
        const int id = rs->requireFieldIndex(QStringLiteral("id"));
        const int title = rs->requireFieldIndex(QStringLiteral("Title"));
        const int level = rs->requireFieldIndex(QStringLiteral("Level"));
        const int url = rs->fieldIndex(QStringLiteral("Url"));
        QList<typeType3> records;
        records.reserve(rs->recordCount());
        for (int row = 0; row < rs->recordCount(); ++row) {
            typeType3 record;
            record.lID = ToLong(rs->valueAt(row, id));
            record.sTitle = text(rs->valueAt(row, title));
            const QVariant levelValue = rs->valueAt(row, level);
            record.btLevel = levelValue.isNull() ? 1 : ToByte(levelValue);
            const QVariant address = optionalCell(*rs, row, url);
            if (address.canConvert<QString>())
                record.sURL = text(address);
            records.append(record);
        }
        return records;
    });
}

QList<typeType3text> ClassType3::getTextPages(qint32 pID)
{
    return reported("ClassType3 getTextPages", [&] {
        const auto rs = query(
            db_, QStringLiteral("SELECT * FROM %1 WHERE id = ? ORDER BY id, pageid").arg(quoteIdentifier(textTable_)),
            {pID});
        requireCountable(*rs);
        const int title = rs->requireFieldIndex(QStringLiteral("Title"));
        const int body = rs->requireFieldIndex(QStringLiteral("Text"));
        if (rs->recordCount() == 0)
            return QList<typeType3text>{typeType3text{}};
        QList<typeType3text> pages;
        pages.reserve(rs->recordCount());
        for (int row = 0; row < rs->recordCount(); ++row)
            pages.append({text(rs->valueAt(row, title)), text(rs->valueAt(row, body))});
        return pages;
    });
}

QList<typeType3media> ClassType3::getMedia(qint32 pID, qint16 pScreenId)
{
    return reported("ClassType3 getMedia", [&] {
        const auto rs = query(db_,
                              QStringLiteral("SELECT * FROM %1 WHERE id = ? AND screenid = ? ORDER BY mediaid")
                                  .arg(quoteIdentifier(mediaTable_)),
                              {pID, pScreenId});
        requireCountable(*rs);
        const int title = rs->requireFieldIndex(QStringLiteral("Title"));
        const int mediaId = rs->requireFieldIndex(QStringLiteral("mediaid"));
        const int altName = rs->requireFieldIndex(QStringLiteral("altfilename"));
        const int type = rs->requireFieldIndex(QStringLiteral("mediatype"));
        const int page = rs->fieldIndex(QStringLiteral("PageRelationship"));
        if (rs->recordCount() == 0)
            return QList<typeType3media>{typeType3media{}};
        QList<typeType3media> items;
        items.reserve(rs->recordCount());
        for (int row = 0; row < rs->recordCount(); ++row) {
            typeType3media item;
            const QVariant alternative = rs->valueAt(row, altName);
            item.sName = alternative.isNull() ? zeroPadded(pID, 4) + QString::number(pScreenId) +
                                                    zeroPadded(ToLong(rs->valueAt(row, mediaId)), 2) + fileExt_
                                              : alternative.toString();
            const QVariant mediaType = rs->valueAt(row, type);
            if (mediaType.isNull())
                throw KivError::standard(ErrInvalidUseOfNull);
            item.sMediaType = mediaType.toString();
            item.sTitle = text(rs->valueAt(row, title));
            // A relation that cannot be read is no relation.
            const QVariant relation = optionalCell(*rs, row, page);
            try {
                item.btPageRelation = relation.isNull() ? 0 : ToByte(relation);
            } catch (const KivError&) {
                item.btPageRelation = 0;
            }
            items.append(item);
        }
        return items;
    });
}

} // namespace kiv
