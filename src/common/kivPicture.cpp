#include "common/kivPicture.h"

#include "common/kivFile.h"
#include "platform/KivError.h"

#include <QFileInfo>
#include <QImageReader>

namespace kiv {

QPixmap LoadPicture(const QString& titlePath)
{
    const QString path = LocalPath(titlePath);
    if (!QFileInfo(path).isFile())
        throw KivError::standard(ErrFileNotFound);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw KivError::standard(ErrInvalidPicture);
    return QPixmap::fromImage(image);
}

} // namespace kiv
