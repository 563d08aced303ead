/*
 * Draws the plates and buttons that the sample's sections share, and keeps the list of those
 * sections. The drawing functions hold no state and return new images: console builds on
 * background, and roundButtonOn sets a buttonFace into a piece of a window picture. Sections enter
 * the list when a Registration object is constructed.
 */
#include "generator/SampleTitleWriter.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kiv::sample {

QImage SampleTitleWriter::background(QSize size, int corner, const QString& caption, QColor tint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    // The factors are percentages: lighter(130) multiplies the brightness by 1.3, darker(250)
    // divides it by 2.5.
    fill.setColorAt(0, tint.lighter(130));
    fill.setColorAt(1, tint.darker(250));
    QPainterPath shape;
    // corner is twice the radius, so 48 gives arcs of 24.
    shape.addRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), corner / 2.0, corner / 2.0);
    p.fillPath(shape, fill);
    p.setPen(QPen(tint.lighter(170), 3));
    p.drawPath(shape);
    p.setPen(QColor(255, 255, 255, 90));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    // The box stops short of the corner's curve: width 400 with corner 48 leaves 376.
    p.drawText(QRect(0, size.height() - 18, size.width() - corner / 2, 14), Qt::AlignRight, caption);
    return image;
}

QImage SampleTitleWriter::console(QSize size, const QRect& area, const QString& name, QColor tint)
{
    QImage image = background(size, 48, QString(), tint);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tint.lighter(210), 2));
    p.setBrush(Qt::black);
    // The plate reaches four pixels beyond the area, so its border is not covered by what lies
    // there.
    p.drawRoundedRect(QRectF(area).adjusted(-4, -4, 4, 4), 6, 6);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 160));
    p.drawText(QRect(0, 12, size.width(), 22), Qt::AlignCenter, name);
    return image;
}

QImage SampleTitleWriter::buttonFace(QSize size, const QString& label, bool pressed, QColor tint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is two pixels wide and centred on the edge; the inset keeps it inside the
    // picture.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2);
    QRadialGradient fill(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width());
    fill.setColorAt(0, pressed ? tint.darker(150) : tint.lighter(150));
    fill.setColorAt(1, pressed ? tint.darker(300) : tint.darker(130));
    p.setBrush(fill);
    p.setPen(QPen(pressed ? tint.lighter(120) : Qt::white, 2));
    p.drawEllipse(r);
    QFont font(QStringLiteral("Arial"));
    // Height 60 gives 15 pixels; height 32 would give 8 and is raised to 9.
    font.setPixelSize(std::max(9, size.height() / 4));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, label);
    return image;
}

QImage SampleTitleWriter::roundButtonOn(const QImage& background, QPoint at, QSize size, const QString& label,
                                        bool pressed, QColor tint)
{
    QImage image = background.copy(QRect(at, size));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath round;
    round.addEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    // The clip keeps the black corners of buttonFace off the window. Its inset of 1 is where that
    // face's outline ends.
    p.setClipPath(round);
    p.drawImage(0, 0, buttonFace(size, label, pressed, tint));
    return image;
}

QFont SampleTitleWriter::bold(double pixels)
{
    QFont font(QStringLiteral("Arial"));
    // The fraction is cut off, so 0.6 becomes 0 and is raised to 1; setPixelSize does not accept
    // 0.
    font.setPixelSize(std::max(1, int(pixels)));
    font.setBold(true);
    return font;
}

QByteArray SampleTitleWriter::jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

QList<SampleSection>& SampleSection::all()
{
    // Made on first use, so registrations running during static initialisation find the list
    // ready.
    static QList<SampleSection> sections;
    return sections;
}

SampleSection::Registration::Registration(const QString& name, std::function<void(SampleTitleWriter&)> write)
{
    // C++ sets no order for static objects of different source files, so sections in separate
    // files cannot count on their sequence.
    all().append({name, std::move(write)});
}

} // namespace kiv::sample
