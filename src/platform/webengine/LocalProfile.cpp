#include "platform/webengine/LocalProfile.h"

#include "platform/webengine/NetworkBlocker.h"
#include "platform/webengine/PageGuard.h"

#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <unistd.h>

namespace kiv::webengine {
namespace {

// Chromium's switches that close what no request filter sees: WebRTC's
// sockets (no UDP unless through a proxy, and there is none) and
// WebTransport's interface.
const char* const kClosedChannels[] = {
    "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
    "--disable-blink-features=WebTransport",
};

// Read when WebEngine starts, which is with the first profile.
void prepareStart()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char* flag : kClosedChannels) {
        if (!flags.contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + QByteArray(flag);
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

} // namespace

QWebEngineProfile* makeLocalProfile(QObject* owner)
{
    prepareStart();
    // A profile without a storage name keeps nothing on disk.
    auto* profile = new QWebEngineProfile(owner);
    profile->setUrlRequestInterceptor(new NetworkBlocker(profile));
    QWebEngineSettings& settings = *profile->settings();
    settings.setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings.setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings.setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    settings.setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings.setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings.setAttribute(QWebEngineSettings::PluginsEnabled, false);
    profile->scripts()->insert(pageGuard());
    return profile;
}

} // namespace kiv::webengine
