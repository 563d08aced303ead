#include "platform/textbrowser/PageBrowser.h"

#include <QImage>
#include <QTextDocument>

namespace kiv::textbrowser {

PageBrowser::PageBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are followed by the view, which keeps to local files.
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
}

QUrl PageBrowser::resolve(const QUrl& reference) const
{
    return (base_.isValid() ? base_ : source()).resolved(reference);
}

QVariant PageBrowser::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::HtmlResource) {
        const QUrl resource = rebased(name);
        if (reach_.allows(resource))
            return QTextBrowser::loadResource(type, resource);
        // Qt's document reads a picture it was given nothing for from the
        // file of that name itself: it gets an empty one.
        if (type == QTextDocument::ImageResource) {
            QImage nothing(1, 1, QImage::Format_ARGB32);
            nothing.fill(Qt::transparent);
            return nothing;
        }
        return QByteArray();
    }
    if (!reach_.allows(name))
        return QByteArray();
    const QVariant page = QTextBrowser::loadResource(type, name);
    const QUrl base = PageReach::baseOf(page.toByteArray());
    base_ = base.isValid() ? name.resolved(base) : QUrl();
    pageFolder_ = name.adjusted(QUrl::RemoveFilename);
    return page;
}

QUrl PageBrowser::rebased(const QUrl& name) const
{
    if (!base_.isValid())
        return name;
    if (name.isRelative())
        return base_.resolved(name);
    // The document resolves the page's relative addresses against the
    // page's own folder before asking for them.
    const QString folder = pageFolder_.toString();
    const QString address = name.toString();
    return address.startsWith(folder) ? base_.resolved(QUrl(address.mid(folder.size()))) : name;
}

} // namespace kiv::textbrowser
