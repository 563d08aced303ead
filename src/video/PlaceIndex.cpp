#include "video/PlaceIndex.h"

#include <algorithm>

namespace kiv {

namespace {

bool byId(const std::pair<qint32, int>& a, const std::pair<qint32, int>& b)
{
    return a.first < b.first;
}

} // namespace

void PlaceIndex::finish()
{
    // Tours are mostly stored in the order of their ids. A stable sort keeps
    // the positions of one id in their order, so the first of them is kept.
    if (!std::is_sorted(entries_.begin(), entries_.end(), byId))
        std::stable_sort(entries_.begin(), entries_.end(), byId);
    entries_.erase(
        std::unique(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        entries_.end());
}

std::optional<int> PlaceIndex::find(qint32 id) const
{
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), std::pair<qint32, int>{id, 0}, byId);
    if (at == entries_.end() || at->first != id)
        return std::nullopt;
    return at->second;
}

} // namespace kiv
