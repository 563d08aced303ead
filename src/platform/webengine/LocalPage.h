#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace kiv::webengine {

class LocalFileFilter;

// A page of a title's local files. It reads only the files in the reach of
// the page it was opened on (PageReach::ofPage: the page's folder and the
// folders below), whatever the page asks for (LocalFileFilter); a
// navigation that its content starts to anywhere else (a network address,
// a file outside that reach) is refused and the page stays; it opens no
// other window.
class LocalPage : public QWebEnginePage {
    Q_OBJECT
public:
    LocalPage(QWebEngineProfile& profile, QObject* parent);

    // Show the page at `url`, a local file or about:blank, which the
    // library chose: its reach is what the page may read. The same address
    // again reads the (rewritten) file again.
    void open(const QUrl& url);

    // Whether the page may show `url`: the address open() was given, or
    // one its content may take it to.
    bool mayShow(const QUrl& url) const { return url == opened_ || mayGoTo(url, true); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    // Whether the page's content may take it, or a frame of it, to `url`.
    bool mayGoTo(const QUrl& url, bool mainFrame) const;

    LocalFileFilter* filter_;
    // The address open() was given last.
    QUrl opened_;
};

} // namespace kiv::webengine
