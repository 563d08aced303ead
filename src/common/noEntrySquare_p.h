#pragma once

// The private part of noEntrySquare, for the library and its tests only.
#include "common/noEntrySquare.h"

namespace kiv {

class noEntrySquarePrivate {
public:
    static noEntrySquarePrivate& of(noEntrySquare& control) { return *control.d; }
    static const noEntrySquarePrivate& of(const noEntrySquare& control) { return *control.d; }

    QPixmap picture_;
};

} // namespace kiv
