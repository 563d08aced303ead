#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace kiv::jet {

// The storage types of Jet columns, as the file records them.
enum class ColumnType {
    Bool = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0a,
    OleObject = 0x0b,
    Memo = 0x0c,
    ReplicationId = 0x0f,
    Decimal = 0x10,
    Complex = 0x12,
};

struct Column {
    QString name;
    ColumnType type;
};

struct Index {
    QString name;
    QStringList columns;
    bool primaryKey = false;
    bool unique = false;
};

struct Table {
    QString name;
    QList<Column> columns;
    QList<Index> indexes;
    qint64 rowCount = 0;
    // Indexes the file declares but libmdb could not read; they are not
    // in `indexes`.
    int unreadableIndexes = 0;
};

// One row of MSysQueries: a piece of a stored query's definition.
struct QueryRow {
    int attribute = 0;
    int flag = 0;
    QString name1;
    QString name2;
    QString expression;
};

struct StoredQuery {
    QString name;
    int objectFlags = 0; // MSysObjects.Flags: the query kind in its high nibble
    QList<QueryRow> rows;
};

// The contents of a Jet database file, as the converter reads them. Values
// come out as close to the file as possible: integers as qint64, Currency as
// qint64 ten-thousandths, Single and Double as double (a Single as the
// shortest decimal that reads back as it), dates as their raw Jet day number
// (double), Yes/No as bool, text, memo, decimal and replication ids as
// QString, binary and OLE columns as QByteArray; a null stays a null QVariant.
// Failures raise KivError, and so does a damaged file: a source never hands
// out part of a table, or part of the catalog, as if it were all.
class Source {
public:
    virtual ~Source() = default;

    // The tables a user created, in catalog order (system tables left out).
    virtual QList<Table> tables() = 0;

    // Every row of `table` (one of tables()), one call of `row` per row in
    // stored order, each with one value per column.
    virtual void readRows(const QString& table, const std::function<void(const QVariantList&)>& row) = 0;

    // The stored queries with their definition rows.
    virtual QList<StoredQuery> queries() = 0;

    // The tables the catalog lists that are not in tables() because their
    // rows are kept elsewhere (linked tables), each as "name (where)".
    virtual QStringList linkedTables() = 0;
};

} // namespace kiv::jet
