#include "print/output/kivTextPrint.h"

#include "common/kivNumbers.h"

#include <QFontMetricsF>
#include <QPoint>

namespace kiv {
namespace {

// The em size of a font whose character cell is `cellHeight` high. Qt sizes
// fonts by their em; a cell is taller by the font's leading (Liberation
// Sans at 100 pixels has a cell of 112).
int emForCell(const QFont& font, int cellHeight)
{
    constexpr int kProbe = 1000;
    QFont probe = font;
    probe.setPixelSize(kProbe);
    const double cellPerEm = QFontMetricsF(probe).height() / kProbe;
    return qMax(1, int(RoundHalfEven(cellHeight / (cellPerEm > 0 ? cellPerEm : 1.0))));
}

} // namespace

void SplitColour(qint32 colour, qint32& red, qint32& green, qint32& blue)
{
    red = colour & 0xFF;
    green = (colour >> 8) & 0xFF;
    blue = (colour >> 16) & 0xFF;
}

void PrintText(DrawingContext& target, qint32 x, qint32 y, float xScale, float yScale, const QString& text,
               qint32 colour)
{
    qint32 red = 0;
    qint32 green = 0;
    qint32 blue = 0;
    SplitColour(colour, red, green, blue);
    target.setTextColour(QColor(red, green, blue));
    target.drawText(QPoint(int(RoundHalfEven(double(xScale) * x)), int(RoundHalfEven(double(yScale) * y))), text);
}

QFont CreatePrintFont(const QString& faceName, qint32 height, bool bold, bool italic)
{
    QFont font(faceName);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    if (height > 0)
        font.setPixelSize(emForCell(font, height));
    else if (height < 0)
        font.setPixelSize(-height);
    return font;
}

} // namespace kiv
