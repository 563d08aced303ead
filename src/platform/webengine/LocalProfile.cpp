#include "platform/webengine/LocalProfile.h"

#include "platform/webengine/NetworkBlocker.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <unistd.h>

namespace kiv::webengine {

QWebEngineProfile* makeLocalProfile(QObject* owner)
{
    // Read when WebEngine starts, which is with the first profile.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A profile without a storage name keeps nothing on disk.
    auto* profile = new QWebEngineProfile(owner);
    profile->setUrlRequestInterceptor(new NetworkBlocker(profile));
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    return profile;
}

} // namespace kiv::webengine
