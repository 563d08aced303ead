#pragma once

#include "platform/PageReach.h"

#include <QTextBrowser>
#include <QUrl>

namespace kiv::textbrowser {

// The rich text browser inside a TextBrowserView. Pages may name a
// <base href> for their relative addresses, as pages written away from the
// files they refer to do; Qt's browser ignores it, so this one reads it.
// A page reads only files in its reach: everything else shows as missing.
class PageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageBrowser(QWidget* parent);

    // What the pages shown from now on may read.
    void setReach(const PageReach& reach) { reach_ = reach; }
    const PageReach& reach() const { return reach_; }

    // The address a reference of the page stands for.
    QUrl resolve(const QUrl& reference) const;

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // Where a resource of the page really is.
    QUrl rebased(const QUrl& name) const;

    QUrl base_;
    QUrl pageFolder_;
    PageReach reach_;
};

} // namespace kiv::textbrowser
