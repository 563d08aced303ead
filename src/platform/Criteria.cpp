#include "platform/Criteria.h"

#include "platform/Recordset.h"

#include <QRegularExpression>

namespace kiv {

struct Criteria::Node {
    enum class Kind { Compare, And, Or, Not } kind;
    QString column;
    Op op = Op::Equal;
    QVariant value;
    std::shared_ptr<const Node> left, right;
    std::shared_ptr<const QRegularExpression> pattern; // for Like
};

namespace {

bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

QRegularExpression likePattern(const QString& like)
{
    QString re;
    for (qsizetype i = 0; i < like.size(); ++i) {
        const QChar c = like.at(i);
        if (c == QLatin1Char('*')) {
            re += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            re += QLatin1Char('.');
        } else if (c == QLatin1Char('#')) {
            re += QStringLiteral("[0-9]");
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = like.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {
                re += QRegularExpression::escape(like.mid(i));
                break;
            }
            QString set = like.mid(i + 1, close - i - 1);
            const bool negate = set.startsWith(QLatin1Char('!'));
            if (negate)
                set.remove(0, 1);
            QString body;
            for (QChar s : set)
                body += (s == QLatin1Char('-')) ? QStringLiteral("-") : QRegularExpression::escape(QString(s));
            re += (negate ? QStringLiteral("[^") : QStringLiteral("[")) + body + QLatin1Char(']');
            i = close;
        } else {
            re += QRegularExpression::escape(QString(c));
        }
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

bool evaluate(const Criteria::Op op, const QVariant& cell, const QVariant& value, const QRegularExpression* pattern)
{
    using Op = Criteria::Op;
    if (op == Op::IsNull)
        return cell.isNull();
    if (op == Op::IsNotNull)
        return !cell.isNull();
    if (op == Op::Like)
        return !cell.isNull() && pattern->match(cell.toString()).hasMatch();
    const std::optional<int> order = compareValues(cell, value);
    if (!order)
        return false;
    switch (op) {
    case Op::Equal: return *order == 0;
    case Op::NotEqual: return *order != 0;
    case Op::Less: return *order < 0;
    case Op::LessEqual: return *order <= 0;
    case Op::Greater: return *order > 0;
    case Op::GreaterEqual: return *order >= 0;
    default: return false;
    }
}

bool evaluate(const Criteria::Node& node, const Recordset& rs, int row);

} // namespace

std::optional<int> compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    bool aNumber = isNumeric(a), bNumber = isNumeric(b);
    if (aNumber != bNumber) {
        // Mixed text and number: compare as numbers when the text is one.
        const QVariant& text = aNumber ? b : a;
        bool ok = false;
        text.toString().trimmed().toDouble(&ok);
        aNumber = bNumber = ok;
    }
    if (aNumber && bNumber) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

bool evaluate(const Criteria::Node& node, const Recordset& rs, int row)
{
    using Kind = Criteria::Node::Kind;
    switch (node.kind) {
    case Kind::And: return evaluate(*node.left, rs, row) && evaluate(*node.right, rs, row);
    case Kind::Or: return evaluate(*node.left, rs, row) || evaluate(*node.right, rs, row);
    case Kind::Not: return !evaluate(*node.left, rs, row);
    case Kind::Compare: break;
    }
    return evaluate(node.op, rs.valueAt(row, rs.requireFieldIndex(node.column)), node.value, node.pattern.get());
}

} // namespace

Criteria Criteria::compare(const QString& column, Op op, const QVariant& value)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Compare;
    node->column = column;
    node->op = op;
    node->value = value;
    if (op == Op::Like)
        node->pattern = std::make_shared<QRegularExpression>(likePattern(value.toString()));
    return Criteria(std::move(node));
}

Criteria Criteria::operator&&(const Criteria& other) const
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::And;
    node->left = node_;
    node->right = other.node_;
    return Criteria(std::move(node));
}

Criteria Criteria::operator||(const Criteria& other) const
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Or;
    node->left = node_;
    node->right = other.node_;
    return Criteria(std::move(node));
}

Criteria Criteria::operator!() const
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Not;
    node->left = node_;
    return Criteria(std::move(node));
}

bool Criteria::matches(const Recordset& rs, int row) const
{
    return evaluate(*node_, rs, row);
}

} // namespace kiv
