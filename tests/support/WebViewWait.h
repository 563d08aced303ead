#pragma once

#include "platform/WebView.h"

#include <functional>

namespace kiv::test {

// Run the event loop until `view`'s status satisfies `reached` (checked at
// once and at every change), or `timeoutMs` has passed. Whether it was
// reached. A real event loop: WebEngine's pages travel through many turns
// of it, which polling with pauses would stretch to seconds.
bool waitForStatus(WebView& view, const std::function<bool(const WebView::Status&)>& reached, int timeoutMs = 30000);

// The same for the end of a load: `load` is Loaded or Failed.
bool waitForLoad(WebView& view, WebView::Load load = WebView::Load::Loaded, int timeoutMs = 30000);

} // namespace kiv::test
