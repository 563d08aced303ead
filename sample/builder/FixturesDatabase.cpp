/*
 * Creates a fresh fixtures.kiv and fills it one list at a time. The constructor replaces the file
 * and makes its tables; addList then writes a selector row, the list's fixture rows and a stored
 * query whose text and parameter description follow the list's options. The passid ties these
 * together, and the destructor closes the database.
 */
#include "builder/FixturesDatabase.h"

#include "platform/DatabaseEngine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kiv::title {
namespace {

const QString kSchema = QStringLiteral(
    "CREATE TABLE fixtureselector (orderid INTEGER, description1 TEXT COLLATE NOCASE, passid TEXT COLLATE NOCASE, "
    "Startdate TEXT, Enddate TEXT);"
    "CREATE TABLE fixtures (passid TEXT COLLATE NOCASE, info1l TEXT COLLATE NOCASE, gmtdate TEXT, "
    "info2a TEXT COLLATE NOCASE, info2b TEXT COLLATE NOCASE);"
    "CREATE TABLE kiv_querydefs (name TEXT COLLATE NOCASE PRIMARY KEY, sql TEXT, parameters TEXT);");

// An invalid date becomes a null cell, which the stored query's IS NULL test reads as no limit.
QVariant dateText(const QDate& date)
{
    return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))) : QVariant();
}

QJsonObject dateParameter(const char* name)
{
    return {{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("type"), QStringLiteral("datetime")}};
}

} // namespace

FixturesDatabase::FixturesDatabase(const QString& appPath, const QString& password)
{
    const QString file = appPath + QStringLiteral("fixtures.kiv");
    QFile::remove(file);
    db_ = service<DatabaseEngine>().create(file, password);
    db_->execute(kSchema);
}

FixturesDatabase::~FixturesDatabase()
{
    db_->close();
}

void FixturesDatabase::addList(const List& list)
{
    db_->execute(QStringLiteral("INSERT INTO fixtureselector VALUES (?, ?, ?, ?, ?)"),
                 {list.orderid, list.heading, list.passid, dateText(list.startDate), dateText(list.endDate)});
    const QString passid = list.passid.toString();
    for (const Fixture& f : list.fixtures)
        db_->execute(QStringLiteral("INSERT INTO fixtures VALUES (?, ?, ?, ?, ?)"),
                     {passid, f.info1l, f.gmtdate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), f.info2a, f.info2b});

    // The list's own fixtures in date order; the selector row's dates
    // narrow them where the query takes them (a null date does not).
    QString literal = passid;
    // The passid stands in the SQL as a literal, so a quote in it is doubled: O'Neil becomes
    // 'O''Neil'.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    QString sql = (list.withoutDateText ? QStringLiteral("SELECT gmtdate, info2a, info2b")
                                        : QStringLiteral("SELECT info1l, gmtdate, info2a, info2b")) +
                  QStringLiteral(" FROM fixtures WHERE passid = '") + literal + QLatin1Char('\'');
    QJsonArray parameters;
    // Parameters are appended in the order of their numbers, ?1 before ?2; Both passes through
    // this branch too, so ?2 is never used without ?1.
    if (list.dates != Dates::None) {
        sql += QStringLiteral(" AND (?1 IS NULL OR gmtdate >= ?1)");
        parameters.append(dateParameter("p_startdate"));
    }
    if (list.dates == Dates::Both) {
        // The end day counts in full: for 2024-03-05 00:00:00 date() gives 2024-03-06, and a
        // fixture at 2024-03-05 19:45:00 sorts before that.
        sql += QStringLiteral(" AND (?2 IS NULL OR gmtdate < date(?2, '+1 day'))");
        parameters.append(dateParameter("p_enddate"));
    }
    sql += QStringLiteral(" ORDER BY gmtdate");
    // The name is a primary key that ignores case, so two lists cannot share a passid, not even as
    // a1 and A1.
    db_->execute(QStringLiteral("INSERT INTO kiv_querydefs VALUES (?, ?, ?)"),
                 {QStringLiteral("FixtureList") + passid, sql,
                  QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact))});
}

} // namespace kiv::title
