#pragma once

#include "platform/PageReach.h"

#include <QWebEngineUrlRequestInterceptor>

namespace kiv::webengine {

// Sees every request of one page and lets through only local files inside
// the page's reach and data the page carries itself. Every network
// address is blocked, whatever the page asks for; so are files elsewhere
// on the machine, also by way of links or "..".
class LocalFileFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // What may be read from now on, replacing the earlier reach.
    void setReach(const PageReach& reach) { reach_ = reach; }
    // The files of `folders` and below may be read.
    void allowFolders(const QStringList& folders) { reach_ = PageReach(folders); }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Whether a request for `url` may go ahead.
    bool allows(const QUrl& url) const;

private:
    PageReach reach_;
};

} // namespace kiv::webengine
