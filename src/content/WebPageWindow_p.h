#pragma once

// The private part of WebPageWindow, for the library and its tests only.
#include "content/WebPageWindow.h"

namespace kiv {

class WebPageWindowPrivate {
public:
    static WebPageWindowPrivate& of(WebPageWindow& control) { return *control.d; }
    static const WebPageWindowPrivate& of(const WebPageWindow& control) { return *control.d; }

    WebView* browser_;
};

} // namespace kiv
