#include "JetImporter.h"

#include "JetExpression.h"
#include "JetQuery.h"
#include "JetValues.h"

#include "platform/Database.h"
#include "platform/KivError.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <functional>

namespace kiv::jet {
namespace {

// Rows between two progress reports.
constexpr qint64 kProgressStep = 2000;

QString declaredType(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo: return QStringLiteral("TEXT COLLATE NOCASE");
    case ColumnType::Bool:
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long:
    case ColumnType::Complex: return QStringLiteral("INTEGER");
    case ColumnType::Single:
    case ColumnType::Double: return QStringLiteral("REAL");
    // NUMERIC affinity, holding REALs.
    case ColumnType::Currency: return QStringLiteral("CURRENCY");
    case ColumnType::DateTime: return QStringLiteral("DATETIME");
    case ColumnType::Decimal: return QStringLiteral("NUMERIC");
    case ColumnType::ReplicationId: return QStringLiteral("TEXT");
    case ColumnType::Binary:
    case ColumnType::OleObject: return QStringLiteral("BLOB");
    }
    return QStringLiteral("BLOB");
}

QVariant storedValue(ColumnType type, const QVariant& value)
{
    if (value.isNull())
        return value;
    switch (type) {
    case ColumnType::Bool: return value.toBool() ? 1 : 0;
    case ColumnType::Currency: return currencyValue(value.toLongLong());
    case ColumnType::DateTime: {
        const QString text = dateText(value.toDouble());
        if (text.isEmpty())
            throw KivError(
                ErrOverflow,
                QStringLiteral("Date value %1 is outside the years 100 to 9999.").arg(value.toDouble(), 0, 'g', 17));
        return text;
    }
    default: return value;
    }
}

bool isLookupTable(const QString& name)
{
    return name.compare(QLatin1String("strings"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
}

QString parametersJson(const TranslatedQuery& query)
{
    QJsonArray list;
    for (const TranslatedQuery::Parameter& p : query.parameters)
        list.append(QJsonObject{{QStringLiteral("name"), p.name}, {QStringLiteral("type"), p.type}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// The queries with each after those it reads (by name, in its SQL), in
// their stored order otherwise; a circle keeps the order it has.
QList<TranslatedQuery> inDependencyOrder(const QList<TranslatedQuery>& queries)
{
    QList<TranslatedQuery> ordered;
    QSet<QString> placed, visiting;
    std::function<void(const TranslatedQuery&)> place = [&](const TranslatedQuery& q) {
        if (placed.contains(q.name) || visiting.contains(q.name))
            return;
        visiting.insert(q.name);
        for (const TranslatedQuery& other : queries) {
            if (other.name != q.name && q.sql.contains(quoteIdentifier(other.name), Qt::CaseInsensitive))
                place(other);
        }
        visiting.remove(q.name);
        placed.insert(q.name);
        ordered.append(q);
    };
    for (const TranslatedQuery& q : queries)
        place(q);
    return ordered;
}

} // namespace

NotConverted::NotConverted(Kind kind, const QString& name, const QString& why)
    : std::runtime_error(QStringLiteral("%1: %2").arg(name, why).toStdString()), kind_(kind), name_(name), why_(why)
{
}

QString NotConverted::message() const
{
    return QStringLiteral("%1 '%2' cannot be converted: %3")
        .arg(kind_ == Kind::Query ? QStringLiteral("Query") : QStringLiteral("Linked table"), name_, why_);
}

Importer::Importer(Source& source, Database& target) : source_(source), target_(target) {}

ImportSummary Importer::run(const ImportOptions& options)
{
    ImportSummary summary;
    for (const QString& linked : source_.linkedTables()) {
        const NotConverted e(NotConverted::Kind::LinkedTable, linked,
                             QStringLiteral("its rows are kept in another database"));
        if (!options.skipUntranslatable)
            throw e;
        summary.skipped.append(e.message());
    }
    const QList<Table> tables = source_.tables();
    qint64 total = 0;
    for (const Table& t : tables)
        total += t.rowCount;
    // The target is a new file that is thrown away on failure: no need to
    // wait for the disk after every step. The caller syncs the finished file.
    target_.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    target_.openRecordset(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    target_.execute(QStringLiteral("PRAGMA cache_size = -256"));
    target_.execute(QStringLiteral("BEGIN"));
    try {
        for (const Table& table : tables) {
            copyTable(table, summary, total, options);
            createIndexes(table);
            if (table.unreadableIndexes > 0)
                summary.notes.append(QStringLiteral("table '%1': %2 index(es) could not be read and were not copied")
                                         .arg(table.name)
                                         .arg(table.unreadableIndexes));
        }
        convertQueries(summary, options);
        target_.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // The original failure is the one to report.
        try {
            target_.execute(QStringLiteral("ROLLBACK"));
        } catch (const KivError&) {
        }
        throw;
    }
    if (options.progress)
        options.progress(summary.rows, total);
    return summary;
}

void Importer::copyTable(const Table& table, ImportSummary& summary, qint64 total, const ImportOptions& options)
{
    QStringList definitions, placeholders;
    for (const Column& c : table.columns) {
        definitions.append(quoteIdentifier(c.name) + QLatin1Char(' ') + declaredType(c.type));
        placeholders.append(QStringLiteral("?"));
    }
    runStatement(QStringLiteral("CREATE TABLE %1 (%2)")
                     .arg(quoteIdentifier(table.name), definitions.join(QStringLiteral(", "))));
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(quoteIdentifier(table.name), placeholders.join(QStringLiteral(", ")));
    QVariantList stored;
    const qint64 rowsBefore = summary.rows;
    source_.readRows(table.name, [&](const QVariantList& row) {
        if (row.size() != table.columns.size())
            throw KivError(ErrUnrecognizedDatabase,
                           QStringLiteral("The Jet database is damaged: row %1 of table '%2' has %3 values for %4 "
                                          "columns.")
                               .arg(summary.rows - rowsBefore + 1)
                               .arg(table.name)
                               .arg(row.size())
                               .arg(table.columns.size()));
        stored.clear();
        for (qsizetype i = 0; i < row.size(); ++i) {
            try {
                stored.append(storedValue(table.columns[i].type, row[i]));
            } catch (const KivError& e) {
                throw KivError(e.number(), QStringLiteral("Table '%1', column '%2', row %3: %4")
                                               .arg(table.name, table.columns[i].name)
                                               .arg(summary.rows - rowsBefore + 1)
                                               .arg(e.description()));
            }
        }
        target_.execute(insert, stored);
        ++summary.rows;
        if (options.progress && summary.rows % kProgressStep == 0)
            options.progress(summary.rows, total);
    });
    ++summary.tables;
}

void Importer::createIndexes(const Table& table)
{
    bool idIndexed = false;
    for (const Index& index : table.indexes) {
        QStringList columns;
        for (const QString& c : index.columns)
            columns.append(quoteIdentifier(c));
        idIndexed = idIndexed || index.columns.first().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
        runStatement(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                         .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                              quoteIdentifier(table.name + QLatin1Char('.') + index.name), quoteIdentifier(table.name),
                              columns.join(QStringLiteral(", "))));
    }
    // Every text and data lookup is by id.
    if (!idIndexed && isLookupTable(table.name)) {
        for (const Column& c : table.columns) {
            if (c.name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0) {
                runStatement(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                 .arg(quoteIdentifier(table.name + QStringLiteral(".id")), quoteIdentifier(table.name),
                                      quoteIdentifier(c.name)));
            }
        }
    }
}

void Importer::convertQueries(ImportSummary& summary, const ImportOptions& options)
{
    const auto notConverted = [&](const NotConverted& e) {
        if (!options.skipUntranslatable)
            throw e;
        summary.skipped.append(e.message());
    };
    QList<TranslatedQuery> pending;
    QMap<QString, QString> leftOut; // query: why
    bool anyParameters = false;
    for (const StoredQuery& stored : source_.queries()) {
        try {
            pending.append(translateQuery(stored));
            anyParameters = anyParameters || !pending.last().parameters.isEmpty();
        } catch (const Untranslatable& e) {
            leftOut.insert(stored.name, e.construct());
            notConverted(NotConverted(NotConverted::Kind::Query, stored.name, e.construct()));
        }
    }
    if (anyParameters)
        target_.execute(QStringLiteral(
            "CREATE TABLE kiv_querydefs (name TEXT COLLATE NOCASE PRIMARY KEY, sql TEXT, parameters TEXT)"));
    // A query may read another one stored after it: those it reads first,
    // then those that failed again until a pass stores none.
    pending = inDependencyOrder(pending);
    QHash<QString, QString> errors;
    bool stored = true;
    while (!pending.isEmpty() && stored) {
        stored = false;
        for (auto it = pending.begin(); it != pending.end();) {
            try {
                store(*it);
                ++(it->parameters.isEmpty() ? summary.views : summary.queryDefs);
                it = pending.erase(it);
                stored = true;
            } catch (const KivError& e) {
                errors.insert(it->name, e.description());
                ++it;
            }
        }
    }
    for (const TranslatedQuery& query : pending) {
        // Built on a query left out: say which, and why that one was.
        QString why = errors.value(query.name);
        for (const auto& [name, reason] : leftOut.asKeyValueRange()) {
            if (query.sql.contains(quoteIdentifier(name), Qt::CaseInsensitive)) {
                why = QStringLiteral("it reads query '%1', which cannot be converted (%2)").arg(name, reason);
                break;
            }
        }
        leftOut.insert(query.name, why);
        notConverted(NotConverted(NotConverted::Kind::Query, query.name, why));
    }
}

void Importer::store(const TranslatedQuery& query)
{
    // Each query is run once without rows, so one that names a column or
    // table that is not there stops here, not in a title.
    target_.execute(QStringLiteral("SAVEPOINT query"));
    try {
        if (query.crosstab) {
            // The title database never changes: the crosstab's columns are
            // the values its pivot takes now.
            const auto rs = target_.openRecordset(query.crosstab->valuesSql);
            QVariantList values;
            for (int row = 0; row < rs->recordCount(); ++row)
                values.append(rs->valueAt(row, 0));
            runStatement(
                QStringLiteral("CREATE VIEW %1 AS %2").arg(quoteIdentifier(query.name), query.crosstabSql(values)));
            target_.openRecordset(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteIdentifier(query.name)));
        } else if (query.parameters.isEmpty()) {
            runStatement(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoteIdentifier(query.name), query.sql));
            target_.openRecordset(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteIdentifier(query.name)));
        } else {
            target_.openRecordset(QStringLiteral("SELECT * FROM (%1) LIMIT 0").arg(query.sql),
                                  QVariantList(query.parameters.size()));
            target_.execute(QStringLiteral("INSERT INTO kiv_querydefs (name, sql, parameters) VALUES (?, ?, ?)"),
                            {query.name, query.sql, parametersJson(query)});
        }
        target_.execute(QStringLiteral("RELEASE query"));
    } catch (const KivError&) {
        target_.execute(QStringLiteral("ROLLBACK TO query"));
        target_.execute(QStringLiteral("RELEASE query"));
        throw;
    }
}

void Importer::runStatement(const QString& statement)
{
    // Names and queries come from the Jet file: prepared as one statement,
    // never run as a script, so nothing a file holds can add a second one.
    target_.openRecordset(statement);
}

} // namespace kiv::jet
