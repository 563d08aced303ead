#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace kiv::webengine {

// Sees every request of the pages of the library's own profile and lets
// through only local files and data the page carries itself. Everything
// else (http, https, ftp, ws, wss and any other scheme) is blocked before a
// connection is made: a title's pages come from the title's own files, and
// a page that names a network address must not reach it. Which files a page
// may read, its own LocalFileFilter decides.
class NetworkBlocker : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Whether a request for `url` may go ahead.
    static bool allows(const QUrl& url);
};

} // namespace kiv::webengine
