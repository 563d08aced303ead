#pragma once

#include <QString>
#include <QStringList>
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
// from 1. Anything else raises Untranslatable.
QString translateExpression(const QString& expression, const QStringList& parameters);

// The tables (or aliases) by which an expression names its columns
// ("[t].[c]", "t.*"), and whether it names any column without one.
struct ColumnReferences {
    QStringList tables;
    bool unqualified = false;
};
ColumnReferences columnReferences(const QString& expression, const QStringList& parameters);

} // namespace kiv::jet
