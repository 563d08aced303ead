#include "print/output/kivPicPrint.h"

namespace kiv {

BitmapInfo GetPictureBitmapInfo(BitmapInfo& info, const QImage& picture, qint32& width, qint32& height,
                                qint32& bitsPerPixel)
{
    info = BitmapInfo();
    info.width = picture.width();
    info.height = picture.height();
    info.bitCount = qint16(picture.isNull() ? 0 : picture.depth());
    if (info.bitCount > 0 && info.bitCount <= 8) {
        info.colourTable = picture.colorTable();
        info.colourTable.resize(qsizetype(1) << info.bitCount, qRgb(0, 0, 0));
    }
    width = info.width;
    height = info.height;
    bitsPerPixel = info.bitCount;
    return info;
}

qint32 PrintPicture(DrawingContext& target, const QImage& picture, qint32 x, qint32 y, bool stretch, qint32 width,
                    qint32 height, qint32 rasterOperation)
{
    if (picture.isNull() || rasterOperation != kSourceCopy)
        return 0;
    const QRect place = stretch ? QRect(x, y, width, height) : QRect(QPoint(x, y), picture.size());
    target.drawPicture(picture, place);
    return picture.height();
}

} // namespace kiv
