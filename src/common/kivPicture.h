#pragma once

#include <QPixmap>
#include <QString>

namespace kiv {

// Load a picture of the title. Files carry the title's own extension, so the
// format is told from the contents (BMP, JPEG, GIF, PNG). Raises
// ErrFileNotFound for a missing file and ErrInvalidPicture for one that does
// not decode.
QPixmap LoadPicture(const QString& titlePath);

} // namespace kiv
