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

constexpr int kQueryKindMask = 0xF0;
constexpr int kCrosstabKind = 16;
constexpr int kUnionKind = 128;

// Flags of a crosstab's column and GROUP BY rows: the pivot, a row heading
// (neither: the value).
constexpr int kPivotColumn = 1;
constexpr int kRowHeading = 2;
// Of a union's kFlags row: its parts are distinct (UNION, not UNION ALL).
constexpr int kUnionDistinct = 0x02;
// Name2 of the two rows of a union that hold its parts' text.
const QString kFirstUnionPart = QStringLiteral("X7YZ_____1");
const QString kSecondUnionPart = QStringLiteral("X7YZ_____2");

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
        const QString key = row.name2.isEmpty() ? row.name1 : row.name2;
        if (!row.expression.isEmpty()) {
            // A subquery, kept as its text: its alias is its name.
            if (row.name2.isEmpty())
                throw Untranslatable(QStringLiteral("subquery in FROM without a name"));
            keys_.append(key);
            refs_.append(QLatin1Char('(') + translateStatement(row.expression, parameters_) + QStringLiteral(") AS ") +
                         quoteIdentifier(row.name2));
            return;
        }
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
// fields the query shows: with fields of every table (or one table only),
// or in groups, every row is that already; else the rows are grouped by those tables'
// row ids, and the columns, read from those tables alone, are the same
// throughout each group.
QStringList distinctRowGroups(const QStringList& tables, const ColumnReferences& shown, const QStringList& groupBy)
{
    QStringList ids;
    for (const QString& table : tables) {
        if (shown.tables.contains(table, Qt::CaseInsensitive))
            ids.append(quoteIdentifier(table) + QStringLiteral(".rowid"));
    }
    // A totals query gives one row per group already: DISTINCTROW changes
    // nothing there.
    if (ids.size() == tables.size() || !groupBy.isEmpty())
        return groupBy;
    if (shown.unqualified || ids.isEmpty())
        throw Untranslatable(QStringLiteral("DISTINCTROW over several tables with a column not named by its table"));
    return ids;
}

// A union query: the text of its two parts (the second may hold further
// UNIONs) and the order of the whole.
QString unionSql(const StoredQuery& query, const QStringList& parameters)
{
    QString first, second, orderBy;
    int flags = 0;
    for (const QueryRow& row : query.rows) {
        if (row.attribute == kTable && row.name2 == kFirstUnionPart)
            first = row.expression;
        else if (row.attribute == kTable && row.name2 == kSecondUnionPart)
            second = row.expression;
        else if (row.attribute == kFlags)
            flags = row.flag;
        else if (row.attribute == kOrderBy)
            orderBy +=
                (orderBy.isEmpty() ? QStringLiteral(" ORDER BY ") : QStringLiteral(", ")) +
                translateExpression(row.expression, parameters) +
                (row.name1.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" DESC") : QString());
    }
    if (first.isEmpty() || second.isEmpty())
        throw Untranslatable(QStringLiteral("union query without its two parts"));
    return translateStatement(first, parameters) +
           ((flags & kUnionDistinct) ? QStringLiteral(" UNION ") : QStringLiteral(" UNION ALL ")) +
           translateStatement(second, parameters) + orderBy;
}

} // namespace

QString TranslatedQuery::crosstabSql(const QVariantList& values) const
{
    QStringList cells;
    for (const QVariant& value : values) {
        const QString condition =
            QLatin1Char('(') + crosstab->pivot + QLatin1Char(')') +
            (value.isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" IS ") + sqlLiteral(value));
        const QString name = value.isNull() ? QStringLiteral("<>") : value.toString();
        // A cell without rows is empty, not a count of none.
        QString cell = crosstab->cells.first();
        cell.replace(kPivotCondition, condition);
        cells.append(QStringLiteral("CASE WHEN count(CASE WHEN %1 THEN 1 END) > 0 THEN %2 END AS %3")
                         .arg(condition, cell, quoteIdentifier(name)));
    }
    QString head = crosstab->head;
    if (cells.isEmpty())
        head.chop(2);
    return QStringLiteral("SELECT ") + head + cells.join(QStringLiteral(", ")) + crosstab->tail;
}

TranslatedQuery translateQuery(const StoredQuery& query)
{
    const int kind = query.objectFlags & kQueryKindMask;
    if (kind != 0 && kind != kCrosstabKind && kind != kUnionKind)
        throw Untranslatable(queryKindName(kind));

    TranslatedQuery result{query.name, {}, {}, std::nullopt};
    QStringList parameterNames;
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

    // A control of a form the query reads is a parameter given when it runs.
    for (const QueryRow& row : query.rows) {
        if (row.attribute == kParameter || row.expression.isEmpty())
            continue;
        for (const QString& reference : objectReferences(row.expression)) {
            if (!parameterNames.contains(reference, Qt::CaseInsensitive)) {
                result.parameters.append({reference, QString()});
                parameterNames.append(reference);
            }
        }
    }

    int flags = 0;
    QString top;
    QStringList columns, where, groupBy, having, orderBy;
    QList<QueryRow> pivot, values; // of a crosstab
    ColumnReferences shown;        // what the columns read
    FromClause from(parameterNames);
    const auto expr = [&](const QueryRow& row) { return translateExpression(row.expression, parameterNames); };
    // The tables first: a join may come before the table it names.
    for (const QueryRow& row : query.rows) {
        if (row.attribute == kTable && kind != kUnionKind)
            from.addTable(row);
    }
    for (const QueryRow& row : query.rows) {
        switch (row.attribute) {
        case kFlags:
            flags = row.flag;
            top = row.name1;
            break;
        case kRemoteDatabase: throw Untranslatable(QStringLiteral("table in an external database (IN ...)"));
        case kTable: break;
        case kColumn: {
            if (kind == kCrosstabKind && row.flag != kRowHeading) {
                (row.flag == kPivotColumn ? pivot : values).append(row);
                break;
            }
            const ColumnReferences references = columnReferences(row.expression, parameterNames);
            shown.unqualified = shown.unqualified || references.unqualified;
            shown.tables.append(references.tables);
            columns.append(row.name1.isEmpty() ? expr(row)
                                               : expr(row) + QStringLiteral(" AS ") + quoteIdentifier(row.name1));
            break;
        }
        case kJoin: from.addJoin(row); break;
        case kWhere: where.append(expr(row)); break;
        case kGroupBy:
            if (kind != kCrosstabKind || row.flag != kPivotColumn)
                groupBy.append(expr(row));
            break;
        case kHaving: having.append(expr(row)); break;
        case kOrderBy:
            orderBy.append(expr(row) + (row.name1.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0
                                            ? QStringLiteral(" DESC")
                                            : QString()));
            break;
        default: break;
        }
    }
    if (kind == kUnionKind) {
        result.sql = unionSql(query, parameterNames);
        return result;
    }
    if (from.tableCount() == 0)
        throw Untranslatable(QStringLiteral("query without a table"));
    where.append(from.extraConditions());

    QString sql = QStringLiteral("SELECT ");
    if (flags & kDistinct)
        sql += QStringLiteral("DISTINCT ");
    if ((flags & kDistinctRow) && from.tableCount() > 1 && !(flags & kSelectStar) && !columns.isEmpty())
        groupBy = distinctRowGroups(from.keys(), shown, groupBy);
    if ((flags & kSelectStar) || columns.isEmpty())
        columns.prepend(QStringLiteral("*"));
    sql += columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from.text();
    const auto clause = [&sql](const char* keyword, const QStringList& parts, const QString& separator) {
        if (parts.isEmpty())
            return;
        QStringList wrapped;
        for (const QString& p : parts)
            wrapped.append(
                parts.size() > 1 && separator == QLatin1String(" AND ") ? QLatin1Char('(') + p + QLatin1Char(')') : p);
        sql += QLatin1Char(' ') + QLatin1String(keyword) + QLatin1Char(' ') + wrapped.join(separator);
    };
    clause("WHERE", where, QStringLiteral(" AND "));
    clause("GROUP BY", groupBy, QStringLiteral(", "));
    clause("HAVING", having, QStringLiteral(" AND "));
    clause("ORDER BY", orderBy, QStringLiteral(", "));
    if (flags & kTop) {
        if (flags & kPercent)
            throw Untranslatable(QStringLiteral("TOP %1 PERCENT").arg(top));
        bool ok = false;
        const int count = top.toInt(&ok);
        if (!ok || count < 0)
            throw Untranslatable(QStringLiteral("TOP %1").arg(top));
        // Jet's TOP also returns the rows that tie with the last one on the
        // sort keys; LIMIT stops at the count.
        sql += QStringLiteral(" LIMIT ") + QString::number(count);
    }
    if (kind == kCrosstabKind) {
        if (pivot.size() != 1 || values.size() != 1)
            throw Untranslatable(QStringLiteral("crosstab without one pivot and one value"));
        if (!result.parameters.isEmpty())
            throw Untranslatable(QStringLiteral("crosstab with parameters"));
        // Row headings, then a column per pivot value, in order; rows in
        // the order of their headings.
        const qsizetype fromAt = sql.indexOf(QStringLiteral(" FROM ") + from.text());
        QString tail = sql.mid(fromAt);
        if (orderBy.isEmpty() && !groupBy.isEmpty())
            tail += QStringLiteral(" ORDER BY ") + groupBy.join(QStringLiteral(", "));
        QString head;
        for (const QString& c : columns)
            head += c + QStringLiteral(", ");
        const QString pivotSql = expr(pivot.first());
        QString whereSql;
        if (!where.isEmpty()) {
            QStringList wrapped;
            for (const QString& w : where)
                wrapped.append(QLatin1Char('(') + w + QLatin1Char(')'));
            whereSql = QStringLiteral(" WHERE ") + wrapped.join(QStringLiteral(" AND "));
        }
        result.crosstab = TranslatedQuery::Crosstab{
            QStringLiteral("SELECT DISTINCT %1 FROM %2%3 ORDER BY 1").arg(pivotSql, from.text(), whereSql),
            head,
            {translateExpression(values.first().expression, parameterNames, kPivotCondition)},
            pivotSql,
            tail};
        result.sql = result.crosstabSql({});
        return result;
    }
    result.sql = sql;
    return result;
}

} // namespace kiv::jet
