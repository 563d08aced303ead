#pragma once

// The private part of frmShopWeb, for the library and its tests only.
#include "content/frmShopWeb.h"

namespace kiv {

class frmShopWebPrivate {
public:
    static frmShopWebPrivate& of(frmShopWeb& control) { return *control.d; }
    static const frmShopWebPrivate& of(const frmShopWeb& control) { return *control.d; }

    QStringList pages_;
    qsizetype current_ = 0;
};

} // namespace kiv
