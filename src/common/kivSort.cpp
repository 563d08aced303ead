#include "common/kivSort.h"

#include "platform/KivError.h"

namespace kiv {
namespace {

// Hoare's quicksort with the middle element as pivot. Titles list their
// games and shop pages in the order this gives, ties included, so the
// scheme stays as it is rather than std::sort's.
void quickSort(QStringList& array, qsizetype low, qsizetype high)
{
    if (low >= high)
        return;
    const QString pivot = array.at((low + high) / 2);
    qsizetype i = low;
    qsizetype j = high;
    while (j >= i) {
        while (i < high && array.at(i) < pivot)
            ++i;
        while (j > low && pivot < array.at(j))
            --j;
        if (j < i)
            break;
        array.swapItemsAt(i, j);
        ++i;
        --j;
    }
    if (low < j)
        quickSort(array, low, j);
    if (i < high)
        quickSort(array, i, high);
}

} // namespace

void SortStrings(QStringList& array, qsizetype low, qsizetype high)
{
    if (low >= high)
        return;
    if (low < 0 || high >= array.size())
        throw KivError::standard(ErrSubscriptOutOfRange);
    quickSort(array, low, high);
}

} // namespace kiv
