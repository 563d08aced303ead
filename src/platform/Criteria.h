#pragma once

#include "KivExport.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace kiv {

class Recordset;

// A search condition for Recordset::findFirst and its kin, built in code
// rather than parsed from text, so no value can change what is searched.
//
// Comparisons follow the content engine: texts compare without regard to
// case, numbers numerically, and any comparison with a null value fails.
// `like` takes the engine's wildcards: * any run, ? one character, # one digit,
// [abc] / [!abc] a character set.
class KIV_EXPORT Criteria {
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, IsNull, IsNotNull };

    static Criteria compare(const QString& column, Op op, const QVariant& value = {});
    static Criteria equals(const QString& column, const QVariant& value) { return compare(column, Op::Equal, value); }
    static Criteria isNull(const QString& column) { return compare(column, Op::IsNull); }

    Criteria operator&&(const Criteria& other) const;
    Criteria operator||(const Criteria& other) const;
    Criteria operator!() const;

    // Whether row `row` of `rs` satisfies the condition. A column the
    // recordset does not have raises ErrItemNotFound.
    bool matches(const Recordset& rs, int row) const;

    struct Node; // the tree of conditions, private to Criteria.cpp

private:
    explicit Criteria(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

// Ordering of two values as the engine compares them: negative, zero or
// positive, or nothing when they cannot be compared (either is null).
KIV_EXPORT std::optional<int> compareValues(const QVariant& a, const QVariant& b);

} // namespace kiv
