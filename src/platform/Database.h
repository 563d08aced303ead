#pragma once

#include "KivExport.h"

#include "QueryDef.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace kiv {

// An open content database file.
//
// Queries are SQL text with `?` placeholders; every value a query depends on
// is passed in `params`, never joined into the text. Table and column names
// that come from outside are quoted with quoteIdentifier(). Failures raise
// KivError with the engine's description.
class KIV_EXPORT Database {
public:
    virtual ~Database() = default;

    // The rows of a query, positioned on the first row.
    virtual std::unique_ptr<Recordset> openRecordset(const QString& sql, const QVariantList& params = {}) = 0;

    // The cells of one row, in the query's column order.
    using RowVisitor = std::function<void(const QVariant* cells)>;
    // Call `row` with each row of a query in turn, in the query's order,
    // holding the cells openRecordset would; they are valid during the call
    // only. A large result read once is read without keeping its rows. The
    // visitor runs no query on this database; an exception it raises ends
    // the reading and reaches the caller.
    virtual void forEachRow(const QString& sql, const QVariantList& params, const RowVisitor& row);

    // Run statements that return no rows. The library never writes content;
    // this is for the tools that build title databases.
    virtual void execute(const QString& sql, const QVariantList& params = {}) = 0;

    // A stored query by name (ErrItemNotFound when there is none).
    virtual QueryDef queryDef(const QString& name) = 0;

    // The column names of a table in their stored order (ErrItemNotFound
    // when there is no such table).
    virtual QStringList tableFieldNames(const QString& table) = 0;

    // The names of all tables.
    virtual QStringList tableNames() = 0;

    // End the use of the file; later calls raise ErrObjectInvalid.
    virtual void close() = 0;

    virtual QString filePath() const = 0;
};

// `name` as a quoted SQL identifier: "Order Details", "2", "a""b".
KIV_EXPORT QString quoteIdentifier(const QString& name);

} // namespace kiv
