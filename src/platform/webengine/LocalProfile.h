#pragma once

class QObject;
class QWebEngineProfile;

namespace kiv::webengine {

// A Qt WebEngine profile of the library's own, for pages made of local
// files, kept apart from any profile of the host: nothing is stored on
// disk, local pages may not reach network addresses, and a NetworkBlocker
// turns away every request that is not for a local file. `owner` owns it;
// give one that goes before WebEngine shuts down (the application).
//
// Chromium's sandbox cannot run for root; the first profile of a process
// run as root turns it off (QTWEBENGINE_DISABLE_SANDBOX), other users keep
// it.
QWebEngineProfile* makeLocalProfile(QObject* owner);

} // namespace kiv::webengine
