#pragma once

// The private part of frmWeb, for the library and its tests only.
#include "content/frmWeb.h"

namespace kiv {

class frmWebPrivate {
public:
    static frmWebPrivate& of(frmWeb& control) { return *control.d; }
    static const frmWebPrivate& of(const frmWeb& control) { return *control.d; }

    std::unique_ptr<ClassSponsor> sponsor_;
};

} // namespace kiv
