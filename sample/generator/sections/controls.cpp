// Skins of the image buttons in three shapes, the picture of the square
// no-entry sign, and the teams of the team selector.
#include "generator/SampleTitleWriter.h"

#include <QPainter>
#include <QPainterPath>

namespace kiv::sample {
namespace {

// Paints button skins and a sign, writes them as pictures and fills the TeamSelection table. A
// button set is four files, one for each Face, named from a prefix and the state. The same painter
// serves all the sets: the size and the round flag give the outline, the Face gives colours and
// contents, and the label appears on the Up and Down faces alone.
enum class Face { Up, Down, CoverPlate, NoEntry };

// A button face of any shape: `round` draws an ellipse filling the size,
// otherwise a rounded rectangle.
QImage face(QSize size, bool round, Face kind, const QString& label)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath shape;
    if (round)
        shape.addEllipse(r);
    else
        shape.addRoundedRect(r, 4, 4);
    const QColor tint = kind == Face::NoEntry      ? QColor(200, 20, 28)
                        : kind == Face::CoverPlate ? QColor(75, 75, 75)
                                                   : QColor(190, 30, 40);
    const bool pressed = kind == Face::Down;
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, pressed ? tint.darker(180) : tint.lighter(140));
    fill.setColorAt(1, pressed ? tint.darker(110) : tint.darker(180));
    p.fillPath(shape, fill);
    p.setPen(QPen(pressed ? QColor(255, 150, 32) : QColor(230, 230, 230), 2));
    p.drawPath(shape);
    const QPointF shift = pressed ? QPointF(1, 1) : QPointF();
    if (kind == Face::NoEntry) {
        p.fillRect(QRectF(r.width() * 0.2, r.height() * 0.42, r.width() * 0.6, r.height() * 0.16).translated(shift),
                   Qt::white);
    } else if (kind == Face::CoverPlate) {
        // A plain plate over the button, the same for every button whose
        // window disables it: no label, nothing that reads as a face.
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.setBrush(Qt::NoBrush);
        const qreal inset = std::min(size.width(), size.height()) / 6.0;
        QPainterPath ring;
        if (round)
            ring.addEllipse(r.adjusted(inset, inset, -inset, -inset));
        else
            ring.addRoundedRect(r.adjusted(inset, inset, -inset, -inset), 2, 2);
        p.drawPath(ring);
    } else {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(std::max(9, size.height() / 3));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(r.translated(shift), Qt::AlignCenter, label);
    }
    return image;
}

void writeButtonSet(SampleTitleWriter& w, const QString& prefix, QSize size, bool round, const QString& label)
{
    const std::pair<Face, const char*> faces[] = {
        {Face::Up, "up"}, {Face::Down, "down"}, {Face::CoverPlate, "cover_plate"}, {Face::NoEntry, "no_entry"}};
    for (const auto& [kind, name] : faces)
        w.writePicture(QStringLiteral("data3\\b\\") + prefix + QString::fromLatin1(name) + QStringLiteral(".kiv"),
                       face(size, round, kind, label));
}

QImage squareNoEntry()
{
    QImage image(QSize(96, 40), QImage::Format_RGB32);
    image.fill(QColor(200, 20, 28));
    QPainter p(&image);
    p.setPen(QPen(Qt::white, 3));
    // drawRect reaches one pixel further than the given size, so the frame runs from 2 to 93 of
    // pixels 0 to 95, with equal margins.
    p.drawRect(QRect(2, 2, 91, 35));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("NO ENTRY"));
    return image;
}

const SampleSection::Registration controls{
    QStringLiteral("controls"), [](SampleTitleWriter& w) {
        // The default file names belong to the standard round button.
        writeButtonSet(w, QString(), QSize(57, 57), true, QStringLiteral("GO"));
        writeButtonSet(w, QStringLiteral("oval_"), QSize(96, 48), true, QStringLiteral("PLAY"));
        // The option group: one set of square pictures per option.
        for (int option = 1; option <= 4; ++option)
            writeButtonSet(w, QStringLiteral("square%1_").arg(option), QSize(29, 26), false, QString::number(option));
        w.writePicture(QStringLiteral("data3\\no_entry_square.kiv"), squareNoEntry());

        w.db().execute(QStringLiteral("CREATE TABLE TeamSelection (id TEXT, Description TEXT, teamid INTEGER)"));
        const std::tuple<const char*, const char*, int> teams[] = {
            {"first", "First Team", 1}, {"reserves", "Reserves", 2}, {"u18", "Under 18s", 3}, {"ladies", "Ladies", 4}};
        for (const auto& [id, description, teamId] : teams) {
            w.db().execute(QStringLiteral("INSERT INTO TeamSelection (id, Description, teamid) VALUES (?, ?, ?)"),
                           {QString::fromLatin1(id), QString::fromLatin1(description), teamId});
        }
    }};

} // namespace
} // namespace kiv::sample
