#include "platform/textbrowser/PageBrowser.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

namespace kiv::textbrowser {
namespace {

// The first <base href="..."> of a page, or an empty address.
QUrl baseOf(const QByteArray& page)
{
    static const QRegularExpression base(QStringLiteral(R"(<base\s[^>]*href\s*=\s*["']([^"']*)["'])"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringDecoder decoder(QStringConverter::encodingForHtml(page).value_or(QStringConverter::Latin1));
    const QRegularExpressionMatch match = base.match(QString(decoder(page)));
    return match.hasMatch() ? QUrl(match.captured(1)) : QUrl();
}

} // namespace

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
    if (type != QTextDocument::HtmlResource)
        return QTextBrowser::loadResource(type, rebased(name));
    const QVariant page = QTextBrowser::loadResource(type, name);
    const QUrl base = baseOf(page.toByteArray());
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
