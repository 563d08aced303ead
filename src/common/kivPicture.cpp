#include "common/kivPicture.h"

#include "common/kivFile.h"
#include "platform/KivError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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

QPixmap LoadSkinPicture(const QString& titlePath)
{
    const QPixmap normal = LoadPicture(titlePath);
    if (qApp == nullptr || qApp->devicePixelRatio() <= 1.0)
        return normal;
    const QFileInfo file(LocalPath(titlePath));
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString doubled = file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x") + suffix);
    if (!QFileInfo(doubled).isFile())
        return normal;
    try {
        QPixmap sharp = LoadPicture(doubled);
        if (sharp.size() != normal.size() * 2)
            return normal;
        sharp.setDevicePixelRatio(2.0);
        return sharp;
    } catch (const KivError&) {
        // A higher-resolution copy that does not decode leaves the normal one.
        return normal;
    }
}

} // namespace kiv
