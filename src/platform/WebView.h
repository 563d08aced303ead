#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QString>
#include <QWidget>

namespace kiv {

// The browser area of one library window: it shows the title's own HTML
// pages, which are local files, and lets the user follow the links inside
// them. Nothing is ever fetched from the network: a page's references to
// network addresses, and links to them, stay unanswered.
//
// A view is a child widget of its window, placed and shown as any widget
// (setGeometry, setVisible); a new view is hidden. Loading runs in the
// background: navigate() returns at once, and status() and statusChanged()
// tell how the page is getting on.
class KIV_EXPORT WebView : public QWidget {
    Q_OBJECT
public:
    enum class Load {
        None,    // nothing requested yet
        Loading, // a page or the empty page is on its way
        Loaded,  // shown
        Failed,  // the page could not be shown (a missing file): the view shows its own notice
    };
    struct Status {
        // The local path of the page shown or on its way; "" for the empty
        // page and before the first navigation.
        QString address;
        Load load = Load::None;
        friend bool operator==(const Status&, const Status&) = default;
    };

    // Show the local HTML file at `localPath` (an absolute path). The file
    // is read afresh even when it is the page already shown: callers
    // rewrite a page file and show it again under the same path.
    virtual void navigate(const QString& localPath) = 0;

    // Show an empty page; the address becomes "".
    virtual void navigateToEmpty() = 0;

    virtual Status status() const = 0;

signals:
    // The address or the load state changed.
    void statusChanged(const kiv::WebView::Status& status);

protected:
    explicit WebView(QWidget* parent) : QWidget(parent) {}
};

// Makes the browser area of each window that shows pages.
class KIV_EXPORT WebViewFactory : public ServiceInterface {
public:
    // A new, hidden view inside `window`, owned by it.
    virtual WebView* createView(QWidget* window) = 0;
    // Which browser the pages show on, for a host to tell ("Qt WebEngine",
    // "text browser"): service<WebViewFactory>().backendName().
    virtual QString backendName() const = 0;
};

} // namespace kiv
