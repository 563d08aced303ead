/*
 * Checks that SortStrings orders part of a list in place by character code, both bounds included,
 * and raises an error for a bound outside the list.
 */
#include "common/kivSort.h"
#include "platform/KivError.h"

#include <gtest/gtest.h>

using namespace kiv;

namespace {

TEST(SortStrings, SortsByCharacterCodesWithinTheRange)
{
    // Capitals sort before small letters, and "10" before "9" because "1" is compared with "9".
    // Low above high is an empty range and changes nothing; 1 to 3 leaves both ends in place.
    const struct {
        QStringList input;
        qsizetype low, high;
        QStringList sorted;
    } cases[] = {
        {{"b", "B", "a"}, 0, 2, {"B", "a", "b"}},
        {{"b"}, 0, 0, {"b"}},
        {{"b", "a"}, 1, 0, {"b", "a"}},
        {{"z", "d", "c", "b", "a"}, 1, 3, {"z", "b", "c", "d", "a"}},
        {{"pear", "Apple", "apple", "pear", "Zebra", "10", "9"},
         0,
         6,
         {"10", "9", "Apple", "Zebra", "apple", "pear", "pear"}},
        {{"e", "d", "c", "b", "a", "a"}, 0, 5, {"a", "a", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases) {
        QStringList list = c.input;
        SortStrings(list, c.low, c.high);
        EXPECT_EQ(list, c.sorted) << c.input.join(QLatin1Char(',')).toStdString();
    }
    QStringList list{"b", "a"};
    try {
        // Two strings have the indexes 0 and 1, so 2 is the first bad bound.
        SortStrings(list, 0, 2);
        ADD_FAILURE();
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrSubscriptOutOfRange);
    }
}
} // namespace
