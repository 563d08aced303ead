#include "common/kivFile.h"

#include <QDir>
#include <QFileInfo>

namespace kiv {
namespace {

// `path` with each missing component replaced by an entry of its folder
// that differs only in case; unchanged where no such entry exists.
QString caseInsensitiveMatch(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    QString resolved = parts.first(); // "" for an absolute path
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
        QString candidate = resolved + QLatin1Char('/') + part;
        if (!part.isEmpty() && !QFileInfo::exists(candidate)) {
            const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    candidate = resolved + QLatin1Char('/') + entry;
                    break;
                }
            }
        }
        resolved = candidate;
    }
    return resolved;
}

} // namespace

QString LocalPath(const QString& titlePath)
{
    QString path = titlePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.contains(QStringLiteral("//")))
        path.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (path.isEmpty() || QFileInfo::exists(path) || !path.contains(QLatin1Char('/')))
        return path;
    return caseInsensitiveMatch(path);
}

bool FileExists(const QString& titlePath)
{
    return !titlePath.isEmpty() && QFileInfo::exists(LocalPath(titlePath));
}

} // namespace kiv
