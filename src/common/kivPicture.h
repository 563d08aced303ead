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
// A skin picture, as LoadPicture. On a screen scaled above 1 it is the
// title's "name@2x.ext" beside "name.ext" where that exists, decodes and is
// exactly twice the size, drawn at the normal picture's size with every
// pixel of the screen.
QPixmap LoadSkinPicture(const QString& titlePath);

} // namespace kiv
