#include "print/FixtureList.h"

#include "common/KIVDatabase.h"
#include "platform/KivError.h"
#include "print/kivDates.h"

namespace kiv {
namespace {

// A column of the current row; a null value when the recordset has no
// such column.
QVariant optionalField(const Recordset& rs, const QString& column)
{
    const int index = rs.fieldIndex(column);
    return index < 0 ? QVariant() : rs.field(index);
}

// Set a parameter of the query if it has it: a list's query may take only
// one of the dates, or none.
void setIfPresent(QueryDef& query, const QString& parameter, const QVariant& value)
{
    try {
        query.setParameter(parameter, value);
    } catch (const KivError&) {
    }
}

} // namespace

FixtureList FixtureList::select(const QString& appPath, const QString& selector)
{
    KIVDatabase fixtures;
    const QString problem = fixtures.start2(appPath, QStringLiteral("fixtures.kiv"));
    if (!problem.isEmpty())
        throw KivError(ErrFileNotFoundDb, problem);
    Database& db = *fixtures.getDB();
    // The selector comes from the games table: a bound value, never SQL.
    const auto choice = db.openRecordset(QStringLiteral("SELECT * FROM fixtureselector WHERE orderid = ?"), {selector});
    if (choice->isEOF())
        throw KivError::standard(ErrNoCurrentRecord);

    FixtureList list;
    list.heading = choice->field(QStringLiteral("description1")).toString();
    QueryDef query = db.queryDef(QStringLiteral("FixtureList") + choice->field(QStringLiteral("passid")).toString());
    setIfPresent(query, QStringLiteral("p_startdate"), choice->field(QStringLiteral("Startdate")));
    setIfPresent(query, QStringLiteral("p_enddate"), choice->field(QStringLiteral("Enddate")));
    const auto rows = query.openRecordset();
    for (; !rows->isEOF(); rows->moveNext()) {
        list.rows.append({optionalField(*rows, QStringLiteral("info1l")),
                          optionalField(*rows, QStringLiteral("gmtdate")),
                          optionalField(*rows, QStringLiteral("info2a")).toString(),
                          optionalField(*rows, QStringLiteral("info2b")).toString()});
    }
    return list;
}

QString FixtureDateText(const FixtureRow& row)
{
    const QString text = row.info1l.toString();
    return text.isEmpty() ? FormatLocalDate(DateFromValue(row.gmtdate)) : text;
}

} // namespace kiv
