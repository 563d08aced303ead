#include "common/kivPicture.h"

#include "common/kivFile.h"
#include "platform/KivError.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

namespace kiv {

QPixmap LoadPicture(const QString& titlePath)
{
    const QString path = LocalPath(titlePath);
    const QFileInfo file(path);
    if (!file.isFile())
        throw KivError::standard(ErrFileNotFound);
    // Skins share pictures (a cover plate, a no-entry sign) across many
    // buttons: a file is decoded once while it stays as it is.
    const QString key = QStringLiteral("kiv:%1:%2:%3")
                            .arg(file.absoluteFilePath())
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw KivError::standard(ErrInvalidPicture);
    picture = QPixmap::fromImage(image);
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace kiv
