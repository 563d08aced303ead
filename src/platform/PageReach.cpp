#include "platform/PageReach.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>

namespace kiv {
namespace {

QString canonicalFolder(const QString& folder)
{
    return QDir(folder).canonicalPath();
}

// The folders the library writes its own pages into.
bool isPrivatePageFolder(const QString& canonical)
{
    for (const QString& folder :
         {qEnvironmentVariable("XDG_RUNTIME_DIR"), QStandardPaths::writableLocation(QStandardPaths::CacheLocation)}) {
        if (!folder.isEmpty() && canonicalFolder(folder) == canonical)
            return true;
    }
    return false;
}

} // namespace

PageReach::PageReach(const QStringList& folders, const QStringList& files)
{
    for (const QString& folder : folders) {
        const QString canonical = canonicalFolder(folder);
        if (!canonical.isEmpty())
            folders_.append(canonical);
    }
    for (const QString& file : files) {
        const QString canonical = QFileInfo(file).canonicalFilePath();
        if (!canonical.isEmpty())
            files_.append(canonical);
    }
}

PageReach PageReach::ofPage(const QString& pagePath)
{
    const QFileInfo page(pagePath);
    const QString folder = page.absolutePath();
    if (!isPrivatePageFolder(canonicalFolder(folder)))
        return PageReach({folder});
    QFile file(pagePath);
    const QUrl base = file.open(QIODevice::ReadOnly) ? baseOf(file.read(64 * 1024)) : QUrl();
    const QUrl resolved = QUrl::fromLocalFile(page.absoluteFilePath()).resolved(base);
    return base.isValid() && resolved.isLocalFile()
               ? PageReach({resolved.adjusted(QUrl::RemoveFilename).toLocalFile()}, {page.absoluteFilePath()})
               : PageReach({}, {page.absoluteFilePath()});
}

QUrl PageReach::baseOf(const QByteArray& page)
{
    static const QRegularExpression base(QStringLiteral(R"(<base\s[^>]*href\s*=\s*["']([^"']*)["'])"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringDecoder decoder(QStringConverter::encodingForHtml(page).value_or(QStringConverter::Latin1));
    const QRegularExpressionMatch match = base.match(QString(decoder(page)));
    return match.hasMatch() ? QUrl(match.captured(1)) : QUrl();
}

bool PageReach::allows(const QUrl& url) const
{
    if (!url.isLocalFile())
        return false;
    // Where the file really is, after links; a file that does not exist
    // has nothing to read either way.
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (file.isEmpty())
        return false;
    if (files_.contains(file))
        return true;
    for (const QString& folder : folders_) {
        if (file.startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace kiv
