#pragma once

#include "JetReader.h"

#include <QList>
#include <QString>

namespace kiv::jet {

// A stored query rebuilt as SQLite SQL. Without parameters it becomes a
// view; with parameters it becomes a row of kiv_querydefs, whose SQL uses
// ?1..?n in parameter order.
struct TranslatedQuery {
    struct Parameter {
        QString name;
        QString type; // as QueryDef names them: "text", "long", "double", "datetime", "bit" or ""
    };
    QString name;
    QString sql;
    QList<Parameter> parameters;
};

// Rebuild a stored query from its MSysQueries rows: SELECT with DISTINCT,
// DISTINCTROW (over several tables when every column names its table),
// TOP n (without the rows that tie with the last), columns with aliases,
// tables with aliases, inner and outer joins, WHERE, GROUP BY, HAVING,
// ORDER BY and a PARAMETERS list. Raises Untranslatable for other query
// kinds (union, crosstab, action and pass-through queries) and for any
// construct translateExpression refuses.
TranslatedQuery translateQuery(const StoredQuery& query);

} // namespace kiv::jet
