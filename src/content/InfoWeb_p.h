#pragma once

// The private part of InfoWeb, for the library and its tests only.
#include "content/InfoWeb.h"

namespace kiv {

class InfoWebPrivate {
public:
    static InfoWebPrivate& of(InfoWeb& control) { return *control.d; }
    static const InfoWebPrivate& of(const InfoWeb& control) { return *control.d; }

    QString webPage_;
};

} // namespace kiv
