#pragma once

#include "JetReader.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kiv::jet {

// A stored query rebuilt as SQLite SQL. Without parameters it becomes a
// view; with parameters it becomes a row of kiv_querydefs, whose SQL uses
// ?1..?n in parameter order.
struct TranslatedQuery {
    struct Parameter {
        QString name;
        QString type; // as QueryDef names them: "text", "long", "double", "datetime", "bit" or ""
    };
    // A crosstab's columns are the values its pivot takes in the data: read
    // them with `valuesSql`, then sql(values) is the query.
    struct Crosstab {
        QString valuesSql;
        QString head;      // the row headings, each followed by ", "
        QStringList cells; // per value: SQL with kPivotCondition for the cell's condition
        QString pivot;     // the pivot expression
        QString tail;      // FROM to the end
    };
    QString name;
    QString sql;
    QList<Parameter> parameters;
    std::optional<Crosstab> crosstab;

    // The crosstab's SQL for the pivot `values` (null among them: the cells
    // where the pivot is null, in a column named "<>").
    QString crosstabSql(const QVariantList& values) const;
};

// Rebuild a stored query from its MSysQueries rows: SELECT with DISTINCT,
// DISTINCTROW (over several tables when every column names its table),
// TOP n (without the rows that tie with the last), columns with aliases,
// tables with aliases, inner and outer joins, WHERE, GROUP BY, HAVING,
// ORDER BY and a PARAMETERS list; subqueries in FROM; union queries
// (UNION, UNION ALL) and crosstabs (TRANSFORM ... PIVOT, the values of the
// pivot read later). Raises Untranslatable for the other query kinds
// (action and pass-through queries) and for any construct
// translateExpression refuses.
TranslatedQuery translateQuery(const StoredQuery& query);

} // namespace kiv::jet
