#pragma once

#include "../../platform/KivExport.h"
#include "../../platform/Printer.h"

#include <QImage>
#include <QList>

namespace kiv {

// The raster operation of a plain copy of the picture: the one operation
// the library's pictures are printed with.
inline constexpr qint32 kSourceCopy = 0x00CC0020;

// The description of a picture as a device-independent bitmap: a 40-byte
// header (only the size, one plane and the depth are set; no compression)
// and room for the colour table its depth needs.
struct KIV_EXPORT BitmapInfo {
    qint32 headerSize = 40;
    qint32 width = 0;
    qint32 height = 0;
    qint16 planes = 1;
    qint16 bitCount = 0;
    qint32 compression = 0;
    qint32 imageSize = 0;
    qint32 xPixelsPerMetre = 0;
    qint32 yPixelsPerMetre = 0;
    qint32 coloursUsed = 0;
    qint32 coloursImportant = 0;
    // 2 to the depth entries for depths up to 8 (the picture's own colours
    // where it has them, black otherwise); none for deeper pictures.
    QList<QRgb> colourTable;
};

// Describe `picture` into `info`, and give its width, height and bits per
// pixel; the description is also returned. An empty picture is 0 by 0.
KIV_EXPORT BitmapInfo GetPictureBitmapInfo(BitmapInfo& info, const QImage& picture, qint32& width, qint32& height,
                                           qint32& bitsPerPixel);

// Draw `picture` on `target` at (x, y): with `stretch` the whole picture
// stretched to `width` by `height` (negative sizes mirror it on that axis,
// as DrawingContext says), otherwise at its own size whatever the sizes
// say. The number of picture rows drawn: 0 for an empty picture or a raster
// operation other than kSourceCopy, which draws nothing.
KIV_EXPORT qint32 PrintPicture(DrawingContext& target, const QImage& picture, qint32 x, qint32 y, bool stretch,
                               qint32 width, qint32 height, qint32 rasterOperation);

} // namespace kiv
