/*
 * Turns the catalog rows of one stored SELECT query into a single SQLite statement. translateQuery
 * refuses the other query kinds, then goes over the rows twice: first for the parameter names,
 * which expressions need in order to be translated, then to sort the translated pieces into one
 * list per clause. FromClause gathers the table and join rows meanwhile and hands back the FROM
 * text, plus join conditions that have to move to WHERE. The statement is put together only after
 * the last row. Anything without an equivalent here raises Untranslatable, so a caller gets a
 * whole translation or none.
 */
#include "JetQuery.h"

#include "JetExpression.h"

#include "platform/Database.h"

#include <QSet>

namespace kiv::jet {
namespace {

// MSysQueries.Attribute values.
enum Attribute {
    kParameter = 2,
    kFlags = 3,
    kRemoteDatabase = 4,
    kTable = 5,
    kColumn = 6,
    kJoin = 7,
    kWhere = 8,
    kGroupBy = 9,
    kHaving = 10,
    kOrderBy = 11,
};

// Bits of the kFlags row.
constexpr int kSelectStar = 0x01;
constexpr int kDistinct = 0x02;
constexpr int kDistinctRow = 0x08;
// The count itself is not in the bits: it is text in name1 of the same row.
constexpr int kTop = 0x10;
constexpr int kPercent = 0x20;

// Applies to the query's catalog flags, not to the kFlags row, so its overlap with kTop and
// kPercent means nothing. Catalog flags of 0x50 give 80, an append query; 0 is a plain SELECT.
constexpr int kQueryKindMask = 0xF0;

QString queryKindName(int kind)
{
    switch (kind) {
    case 16: return QStringLiteral("crosstab query (TRANSFORM ... PIVOT)");
    case 32: return QStringLiteral("delete query");
    case 48: return QStringLiteral("update query");
    case 64: return QStringLiteral("append query");
    case 80: return QStringLiteral("make-table query");
    case 96: return QStringLiteral("data-definition query");
    case 112: return QStringLiteral("pass-through query");
    case 128: return QStringLiteral("union query");
    default: return QStringLiteral("query of kind %1").arg(kind);
    }
}

// Jet data type numbers of parameters, as QueryDef binds them.
QString parameterType(int jetType)
{
    // A type with no counterpart gives an empty name instead of refusing the query.
    switch (ColumnType(jetType)) {
    case ColumnType::Bool: return QStringLiteral("bit");
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long: return QStringLiteral("long");
    case ColumnType::Currency:
    case ColumnType::Single:
    case ColumnType::Double:
    case ColumnType::Decimal: return QStringLiteral("double");
    case ColumnType::DateTime: return QStringLiteral("datetime");
    case ColumnType::Text:
    case ColumnType::Memo: return QStringLiteral("text");
    default: return QString();
    }
}

// The FROM clause: tables joined in groups, groups separated by commas.
class FromClause {
public:
    explicit FromClause(const QStringList& parameters) : parameters_(parameters) {}

    void addTable(const QueryRow& row)
    {
        if (!row.expression.isEmpty())
            throw Untranslatable(QStringLiteral("subquery or external source in FROM"));
        // Joins and columns refer to an aliased table by its alias, so that is the key. It also
        // keeps two uses of one table in a query apart.
        const QString key = row.name2.isEmpty() ? row.name1 : row.name2;
        QString ref = quoteIdentifier(row.name1);
        if (!row.name2.isEmpty())
            ref += QStringLiteral(" AS ") + quoteIdentifier(row.name2);
        keys_.append(key);
        refs_.append(ref);
    }

    void addJoin(const QueryRow& row)
    {
        const QString condition = translateExpression(row.expression, parameters_);
        QString left = row.name1, right = row.name2;
        int kind = row.flag;
        if (kind < 1 || kind > 3)
            throw Untranslatable(QStringLiteral("join of kind %1").arg(kind));
        // Tables already joined together form a group. A join either starts a group, adds one new
        // table to a group, or links two tables of the same group.
        Group* leftGroup = groupOf(left);
        Group* rightGroup = groupOf(right);
        if (leftGroup && rightGroup) {
            // Two tables of one group can take another inner condition, which WHERE can hold. An
            // outer join cannot be expressed that way, and two separate groups are never merged.
            if (leftGroup != rightGroup || kind != 1)
                throw Untranslatable(QStringLiteral("join between %1 and %2 after both were joined").arg(left, right));
            extraConditions_.append(condition);
            return;
        }
        // Only the new table may be the optional side of an outer join: an
        // SQLite of this age has no RIGHT JOIN.
        if (rightGroup || (!leftGroup && kind == 3)) {
            // Swapping the sides mirrors the join: with B already joined, "A RIGHT JOIN B" (3)
            // becomes "B LEFT JOIN A" (2). With B joined, "A LEFT JOIN B" turns into 3 instead,
            // which would make the joined tables the optional side, and is refused below.
            std::swap(left, right);
            std::swap(leftGroup, rightGroup);
            kind = kind == 3 ? 2 : kind == 2 ? 3 : kind;
        }
        if (kind == 3)
            throw Untranslatable(QStringLiteral("RIGHT JOIN of %1 onto joined tables").arg(right));
        if (!leftGroup) {
            groups_.append({{left}, ref(left)});
            // Taken after the append, which may move the groups in memory.
            leftGroup = &groups_.last();
        }
        leftGroup->members.insert(right);
        leftGroup->text += (kind == 1 ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" LEFT JOIN ")) + ref(right) +
                           QStringLiteral(" ON ") + condition;
    }

    QString text() const
    {
        QStringList parts;
        for (const Group& g : groups_)
            parts.append(g.text);
        // Tables that no join mentions follow the groups, separated by commas, and so combine with
        // every row.
        for (qsizetype i = 0; i < keys_.size(); ++i) {
            if (!groupOfConst(keys_[i]))
                parts.append(refs_[i]);
        }
        return parts.join(QStringLiteral(", "));
    }

    const QStringList& extraConditions() const { return extraConditions_; }
    qsizetype tableCount() const { return keys_.size(); }
    // The name each table goes by in the query: its alias, else its name.
    const QStringList& keys() const { return keys_; }

private:
    struct Group {
        QSet<QString> members;
        QString text;
    };

    QString ref(const QString& key) const
    {
        // Finds the alias only if the table was added before the join that names it; otherwise the
        // bare name is used.
        const qsizetype i = keys_.indexOf(key);
        return i >= 0 ? refs_[i] : quoteIdentifier(key);
    }

    Group* groupOf(const QString& key)
    {
        for (Group& g : groups_) {
            if (g.members.contains(key))
                return &g;
        }
        return nullptr;
    }
    const Group* groupOfConst(const QString& key) const { return const_cast<FromClause*>(this)->groupOf(key); }

    // Held by reference: the list must outlive this object.
    const QStringList& parameters_;
    // Runs parallel to refs_: the same index is the same table.
    QStringList keys_;
    QStringList refs_;
    QList<Group> groups_;
    QStringList extraConditions_;
};

// DISTINCTROW keeps one row per distinct set of records of the tables whose
// fields the query shows: with fields of every table (or one table only)
// every row is that already; else the rows are grouped by those tables'
// row ids, and the columns, read from those tables alone, are the same
// throughout each group.
QStringList distinctRowGroups(const QStringList& tables, const ColumnReferences& shown, const QStringList& groupBy)
{
    // With Orders and Customers joined and only Customers' fields shown, this ends as a grouping
    // by the rowid of Customers, giving one row per customer however many orders match.
    QStringList ids;
    for (const QString& table : tables) {
        if (shown.tables.contains(table, Qt::CaseInsensitive))
            ids.append(quoteIdentifier(table) + QStringLiteral(".rowid"));
    }
    if (ids.size() == tables.size())
        return groupBy;
    if (!groupBy.isEmpty())
        throw Untranslatable(QStringLiteral("DISTINCTROW with GROUP BY over several tables"));
    // A column without a table name could come from a table left out of the grouping, and its
    // value would then vary within a group.
    if (shown.unqualified || ids.isEmpty())
        throw Untranslatable(QStringLiteral("DISTINCTROW over several tables with a column not named by its table"));
    return ids;
}

} // namespace

TranslatedQuery translateQuery(const StoredQuery& query)
{
    const int kind = query.objectFlags & kQueryKindMask;
    if (kind != 0)
        throw Untranslatable(queryKindName(kind));

    TranslatedQuery result{query.name, {}, {}};
    QStringList parameterNames;
    // A pass of its own, so that expressions can be translated wherever the parameter rows stand.
    // Both lists grow together, which keeps a name's position equal to its parameter's position.
    for (const QueryRow& row : query.rows) {
        if (row.attribute == kParameter) {
            // A name that needs them may be stored with its brackets
            // ("[Start Date]"); the query text and QueryDef use it without.
            const QString name = row.name1.startsWith(QLatin1Char('[')) && row.name1.endsWith(QLatin1Char(']'))
                                     ? row.name1.mid(1, row.name1.size() - 2)
                                     : row.name1;
            result.parameters.append({name, parameterType(row.flag)});
            parameterNames.append(name);
        }
    }

    int flags = 0;
    QString top;
    QStringList columns, where, groupBy, having, orderBy;
    ColumnReferences shown; // what the columns read
    FromClause from(parameterNames);
    const auto expr = [&](const QueryRow& row) { return translateExpression(row.expression, parameterNames); };
    for (const QueryRow& row : query.rows) {
        switch (row.attribute) {
        case kFlags:
            flags = row.flag;
            top = row.name1;
            break;
        case kRemoteDatabase: throw Untranslatable(QStringLiteral("table in an external database (IN ...)"));
        case kTable: from.addTable(row); break;
        case kColumn: {
            const ColumnReferences references = columnReferences(row.expression, parameterNames);
            // Collected for every column, but only DISTINCTROW uses it.
            shown.unqualified = shown.unqualified || references.unqualified;
            shown.tables.append(references.tables);
            columns.append(row.name1.isEmpty() ? expr(row)
                                               : expr(row) + QStringLiteral(" AS ") + quoteIdentifier(row.name1));
            break;
        }
        case kJoin: from.addJoin(row); break;
        case kWhere: where.append(expr(row)); break;
        case kGroupBy: groupBy.append(expr(row)); break;
        case kHaving: having.append(expr(row)); break;
        case kOrderBy:
            // Ascending is SQL's default, so only "D" needs a keyword.
            orderBy.append(expr(row) + (row.name1.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0
                                            ? QStringLiteral(" DESC")
                                            : QString()));
            break;
        default: break;
        }
    }
    if (from.tableCount() == 0)
        throw Untranslatable(QStringLiteral("query without a table"));
    where.append(from.extraConditions());

    QString sql = QStringLiteral("SELECT ");
    if (flags & kDistinct)
        sql += QStringLiteral("DISTINCT ");
    // Has to come before the star is added below, as it tests for an empty column list. A star
    // shows every table, so no grouping is needed then.
    if ((flags & kDistinctRow) && from.tableCount() > 1 && !(flags & kSelectStar) && !columns.isEmpty())
        groupBy = distinctRowGroups(from.keys(), shown, groupBy);
    if ((flags & kSelectStar) || columns.isEmpty())
        columns.prepend(QStringLiteral("*"));
    sql += columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from.text();
    const auto clause = [&sql](const char* keyword, const QStringList& parts, const QString& separator) {
        if (parts.isEmpty())
            return;
        QStringList wrapped;
        // AND binds tighter than OR: "a OR b" and "c" must become "(a OR b) AND (c)". A lone
        // condition needs no parentheses.
        for (const QString& p : parts)
            wrapped.append(
                parts.size() > 1 && separator == QLatin1String(" AND ") ? QLatin1Char('(') + p + QLatin1Char(')') : p);
        sql += QLatin1Char(' ') + QLatin1String(keyword) + QLatin1Char(' ') + wrapped.join(separator);
    };
    // SQL fixes the order of these clauses, with LIMIT after them all.
    clause("WHERE", where, QStringLiteral(" AND "));
    clause("GROUP BY", groupBy, QStringLiteral(", "));
    clause("HAVING", having, QStringLiteral(" AND "));
    clause("ORDER BY", orderBy, QStringLiteral(", "));
    if (flags & kTop) {
        if (flags & kPercent)
            throw Untranslatable(QStringLiteral("TOP %1 PERCENT").arg(top));
        bool ok = false;
        const int count = top.toInt(&ok);
        // SQLite reads a negative LIMIT as no limit at all, so a negative count is refused; 0
        // passes and returns no rows.
        if (!ok || count < 0)
            throw Untranslatable(QStringLiteral("TOP %1").arg(top));
        // Jet's TOP also returns the rows that tie with the last one on the
        // sort keys; LIMIT stops at the count.
        sql += QStringLiteral(" LIMIT ") + QString::number(count);
    }
    result.sql = sql;
    return result;
}

} // namespace kiv::jet
