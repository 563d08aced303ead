#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace kiv::jet {

// A part of a stored query that has no faithful form in the title database's
// SQL. `construct` names it as the query's author would recognise it.
class Untranslatable : public std::runtime_error {
public:
    explicit Untranslatable(const QString& construct);
    const QString& construct() const { return construct_; }

private:
    QString construct_;
};

// Translate one Jet SQL expression (a column, condition, sort key or join
// condition of a stored query) to SQLite: [bracketed] names become quoted
// identifiers, "text" literals and #date# literals become '...' text, & joins
// text (and so does + beside a text literal), / divides as doubles,
// True/False become 1/0, Mod becomes %, Like patterns with * and ? become
// LIKE patterns, and the functions with a faithful SQLite form are rewritten. A
// name in `parameters` (compared without regard to case) becomes ?n, counted
// from 1. With `aggregateCondition`, the arguments of Sum, Count, Avg, Min
// and Max are counted only where it holds. Anything else raises
// Untranslatable.
QString translateExpression(const QString& expression, const QStringList& parameters,
                            const QString& aggregateCondition = {});

// The references to controls of forms (or other objects) an expression
// reads, such as [Forms]![Main]![id], each as its names joined by !
// ("Forms!Main!id"): a query that reads one takes it as a parameter.
QStringList objectReferences(const QString& expression);

// A value read from the title database as an SQL literal: a number as it
// is, text quoted (control characters as char() calls), null as NULL.
QString sqlLiteral(const QVariant& value);

// Where a crosstab's cell condition goes in its value expression: every
// aggregate's argument x becomes CASE WHEN <condition> THEN x END. A control
// character, never written by the translation itself.
inline const QString kPivotCondition = QStringLiteral("\x01");

// Translate the text of a whole SELECT statement (a subquery in FROM, a part
// of a union) as translateExpression does, with its clauses, joins and
// UNION [ALL]; DISTINCTROW becomes DISTINCT. TOP and RIGHT JOIN raise
// Untranslatable.
QString translateStatement(const QString& statement, const QStringList& parameters);

// The tables (or aliases) by which an expression names its columns
// ("[t].[c]", "t.*"), and whether it names any column without one.
struct ColumnReferences {
    QStringList tables;
    bool unqualified = false;
};
ColumnReferences columnReferences(const QString& expression, const QStringList& parameters);

} // namespace kiv::jet
