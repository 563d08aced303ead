#pragma once

class QObject;
class QWebEngineProfile;

namespace kiv::webengine {

// A Qt WebEngine profile of the library's own, for pages made of local
// files, kept apart from any profile of the host: nothing is stored on
// disk, local pages may not reach network addresses, a NetworkBlocker
// turns away every request that is not for a local file (each page adds a
// LocalFileFilter of its own folders), no script opens a window, and every
// frame runs the pageGuard before its own scripts. `owner` owns it; give
// one that goes before WebEngine shuts down (the application).
//
// Some of this is WebEngine's start-up, which the first profile of the
// process makes, whoever makes it; the first profile made here sets it up
// when WebEngine has not started yet:
//   - Chromium's sandbox cannot run for root: it is turned off for root
//     (QTWEBENGINE_DISABLE_SANDBOX), other users keep it;
//   - WebRTC sends no UDP at all (STUN, TURN over UDP, its own candidates),
//     and WebTransport (QUIC over UDP) is gone, for every page of the
//     process, since the request filters never see either
//     (QTWEBENGINE_CHROMIUM_FLAGS gets the switches).
QWebEngineProfile* makeLocalProfile(QObject* owner);

} // namespace kiv::webengine
