#pragma once

// The private part of PagingWebWindow, for the library and its tests only.
#include "content/PagingWebWindow.h"

namespace kiv {

class PagingWebWindowPrivate {
public:
    static PagingWebWindowPrivate& of(PagingWebWindow& control) { return *control.d; }
    static const PagingWebWindowPrivate& of(const PagingWebWindow& control) { return *control.d; }

    noEntry* previousSign_;
    noEntry* nextSign_;
};

} // namespace kiv
