#pragma once

#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>

namespace kiv::ruffle {

// Sees every request of one Flash player page and lets through only local
// files inside the folders allowed (the player page's own folder and the
// folder of the animation in play, with the folders below them) and data
// the page carries itself. Every network address is blocked, whatever an
// animation asks for; so are files elsewhere on the machine, also by way
// of links or "..".
class FlashRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // The folders whose files may be read, replacing the earlier ones.
    void allowFolders(const QStringList& folders);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Whether a request for `url` may go ahead.
    bool allows(const QUrl& url) const;

private:
    QStringList folders_;
};

} // namespace kiv::ruffle
