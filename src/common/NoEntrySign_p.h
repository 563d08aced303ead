#pragma once

// The private part of NoEntrySign, for the library and its tests only.
#include "common/NoEntrySign.h"

namespace kiv {

class NoEntrySignPrivate {
public:
    static NoEntrySignPrivate& of(NoEntrySign& control) { return *control.d; }
    static const NoEntrySignPrivate& of(const NoEntrySign& control) { return *control.d; }

    QTimer* vanishTimer_;
};

} // namespace kiv
