#pragma once

#include <QPixmap>
#include <QString>

namespace kiv {

// Load a picture of the title. Files carry the title's own extension, so the
// format is told from the contents (BMP, JPEG, GIF, PNG). Raises
// ErrFileNotFound for a missing file and ErrInvalidPicture for one that does
// not decode. A file read before and unchanged since (same time and size)
// comes from Qt's pixmap cache.
QPixmap LoadPicture(const QString& titlePath);

} // namespace kiv
