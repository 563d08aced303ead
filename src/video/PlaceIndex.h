#pragma once

#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace kiv {

// The first position of each place id in a long sequence of them, found by
// a binary search: compact, and cheap to build for a tour of a hundred
// thousand places (a hash of them costs more to build than the tour's
// query).
class PlaceIndex {
public:
    // Start again, keeping the memory of the last index for the next.
    void clear() { entries_.clear(); }
    // The next position of the sequence holds `id`.
    void add(qint32 id, int position) { entries_.emplace_back(id, position); }
    // Ready the index for find, once every position is added.
    void finish();
    // The first position of `id`; nothing when no position holds it.
    std::optional<int> find(qint32 id) const;

private:
    // By id once finished, one per id.
    std::vector<std::pair<qint32, int>> entries_;
};

} // namespace kiv
