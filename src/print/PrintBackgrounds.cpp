#include "print/PrintBackgrounds.h"

#include "platform/Criteria.h"
#include "platform/KivError.h"
#include "platform/Recordset.h"

#include <QDir>

namespace kiv {

QStringList BackgroundFiles(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

QString PreviewCopyPath(const QString& path)
{
    const qsizetype separator = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (separator < 0)
        return path;
    QString copy = path;
    copy.insert(separator + 1, QStringLiteral("preview") + path.at(separator));
    return copy;
}

QString BackgroundCaption(Recordset* captions, const QString& language, const QString& fileName)
{
    if (captions && !language.isEmpty()) {
        try {
            captions->findFirst(Criteria::equals(QStringLiteral("filename"), fileName));
            const int column = captions->fieldIndex(language);
            if (!captions->noMatch() && column >= 0) {
                const QString caption = captions->field(column).toString();
                if (!caption.isEmpty())
                    return caption;
            }
        } catch (const KivError&) {
            // A table without `filename` captions nothing.
        }
    }
    return fileName.section(QLatin1Char('.'), 0, 0);
}

} // namespace kiv
