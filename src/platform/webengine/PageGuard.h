#pragma once

#include <QWebEngineScript>

namespace kiv::webengine {

// A script for every frame of the library's pages, run before the page's
// own: it takes away the interfaces that open network connections the
// request filters never see (RTCPeerConnection and its old name,
// RTCIceTransport, WebTransport) and window.open, in the frame's window and
// in every window of a frame below it that the page can reach; frames that
// the page makes later (also empty ones, which WebEngine runs no script
// in) lose them as soon as the page can reach them. The page's scripts
// find the names undefined and cannot define them again.
QWebEngineScript pageGuard();

} // namespace kiv::webengine
