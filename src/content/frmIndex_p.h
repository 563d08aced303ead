#pragma once

// The private part of frmIndex, for the library and its tests only.
#include "content/frmIndex.h"

namespace kiv {

class frmIndexPrivate {
public:
    static frmIndexPrivate& of(frmIndex& control) { return *control.d; }
    static const frmIndexPrivate& of(const frmIndex& control) { return *control.d; }

    kivScrollbox* scroll;
    QString selected_;
};

} // namespace kiv
