// The virtual tour of the stadium: six places, one of them invisible, one
// reached only diagonally, a pair of stairs, a place with a sound, and one
// video that stayed on the title's second disc. Also the host's direction
// button skins.
#include "builder/TourTable.h"
#include "generator/FrameVideo.h"
#include "generator/SampleTitleWriter.h"
#include "generator/WaveWriter.h"

#include <QPainterPath>

#include <cmath>

namespace kiv::sample {
namespace {

// Tints the enabled button faces and also serves as the wall colour of place 5.
const QColor kTint(150, 20, 30); // the club's red
const QSize kVideoSize(320, 240);
// The arrow and stair outlines in directionFace are fixed pixel offsets from the centre, so they
// don't scale when this size changes.
const QSize kButton(57, 57);
constexpr int kVideoFrames = 50; // two seconds

// Only `row` reaches the tour table; `walls` and `onDiscOnly` steer how and where the place's
// video is written.
struct Place {
    title::TourPlace row;
    QColor walls;
    bool onDiscOnly = false;
};

// Walking into a room: walls in the place's colour, floor lines coming
// closer as `t` runs from 0 to 1, the place's name on the far wall.
void paintPlace(QPainter& p, QSize size, const QString& name, int id, QColor walls, double t)
{
    const qreal w = size.width(), h = size.height();
    // The far wall, as fractions of the frame: at 320x240 it starts at (96, 62.4) and measures 128
    // by 96. The ceiling, floor and side walls are stretched from its corners to the corners of
    // the frame.
    const QRectF back(w * 0.3, h * 0.26, w * 0.4, h * 0.4);
    const auto quad = [&p](QColor colour, QPointF a, QPointF b, QPointF c, QPointF d) {
        p.setBrush(colour);
        p.drawPolygon(QPolygonF({a, b, c, d}));
    };
    // The quads are drawn with the current pen, so it is switched off here to keep outlines off
    // the joins between walls.
    p.setPen(Qt::NoPen);
    quad(walls.lighter(150), {0, 0}, {w, 0}, back.topRight(), back.topLeft());
    quad(walls.darker(220), {0, h}, {w, h}, back.bottomRight(), back.bottomLeft());
    quad(walls, {0, 0}, back.topLeft(), back.bottomLeft(), {0, h});
    quad(walls.darker(130), {w, 0}, back.topRight(), back.bottomRight(), {w, h});
    p.fillRect(back, walls.lighter(120));
    p.setPen(QPen(QColor(255, 255, 255, 80), 2));
    for (int k = 0; k < 6; ++k) {
        // The six lines lie 1/6 apart and t / 3 moves them by two such gaps over the run. At t = 1
        // they would therefore coincide with those at t = 0, and a looped video shows no jump.
        // fmod brings a line that passes the front edge back to the far wall.
        const qreal depth = std::fmod(k / 6.0 + t / 3, 1.0);
        // Squaring bunches the lines near the far wall, as perspective does: a depth of 0.5 lies
        // only a quarter of the way down the floor.
        const qreal y = back.bottom() + (h - back.bottom()) * depth * depth;
        const qreal spread = (y - back.bottom()) / (h - back.bottom());
        // Both ends follow the floor's slanting edges: at spread 0 the line is as wide as the far
        // wall, at 1 as wide as the frame.
        p.drawLine(QPointF(back.left() * (1 - spread), y), QPointF(back.right() + (w - back.right()) * spread, y));
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(back.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, name);
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QRectF(6, h - 20, w - 12, 16), Qt::AlignRight, QStringLiteral("v%1").arg(id));
}

// Each direction field holds the videoId of the place it leads to. Every link has its opposite in
// the target's row, such as 2's `upstairs = 5` and 5's `downstairs = 2`, so a new link needs both
// ends. Designated initialisers must keep the order in which TourPlace declares its fields.
QList<Place> places()
{
    using title::TourPlace;
    // Matches the base name of the sound file that writeTour writes; rename both together.
    const QString whistle = QStringLiteral("tour_whistle");
    return {
        {{.videoId = 1, .videoName = QStringLiteral("Main entrance"), .n = 2, .w = 6, .orderid = 1}, {70, 70, 90}},
        {{.videoId = 2, .videoName = QStringLiteral("Reception"), .s = 1, .e = 3, .upstairs = 5, .orderid = 2},
         {120, 90, 60}},
        {{.videoId = 3, .videoName = QStringLiteral("Trophy room"), .w = 2, .ne = 4, .orderid = 3}, {140, 110, 30}},
        {{.videoId = 4, .videoName = QStringLiteral("Players' tunnel"), .sw = 3, .soundFX = whistle, .orderid = 4},
         {60, 60, 60}},
        {{.videoId = 5, .videoName = QStringLiteral("Directors' box"), .downstairs = 2, .orderid = 5}, kTint, true},
        {{.videoId = 6, .videoName = QStringLiteral("Groundsman's store"), .e = 1, .invisible = true, .orderid = 6},
         {50, 90, 50}},
    };
}

// A referee's whistle: a trill between two high tones.
QByteArray whistleSound()
{
    constexpr int kRate = 22050;
    std::vector<qint16> samples;
    for (int i = 0; i < 8; ++i) {
        // Even steps give 2500 and odd ones 2900, eight of 0.05 seconds each, 0.4 seconds in all.
        // The single channel here must agree with the count given to waveFile.
        const std::vector<qint16> note = tone(i % 2 ? 2900 : 2500, 0.05, 0.3, 1, kRate);
        samples.insert(samples.end(), note.begin(), note.end());
    }
    return waveFile(samples, 1, kRate);
}

void writeTour(SampleTitleWriter& w)
{
    QList<title::TourPlace> rows;
    for (const Place& place : places()) {
        rows.append(place.row);
        const int id = place.row.videoId.toInt();
        // Place 5 goes to disc2\3\v5.kiv, while place 1 goes to 3\v1.kiv.
        const QString name = place.row.videoName.toString();
        // The disc's contents, kept in "disc2\" for the host's simulated drive.
        const QString file = (place.onDiscOnly ? QStringLiteral("disc2\\3\\v") : QStringLiteral("3\\v")) +
                             QString::number(id) + QStringLiteral(".kiv");
        // The cast to double matters: integer division would hold t at 0 for every index below
        // count, and the floor lines would stand still.
        writeFrameVideo(w, file, kVideoSize, kVideoFrames,
                        [name, id, walls = place.walls](QPainter& p, QSize size, int index, int count) {
                            paintPlace(p, size, name, id, walls, double(index) / count);
                        });
    }
    // The table gets all six rows, including the one whose video lies only under disc2\.
    title::writeTourTable(w, QStringLiteral("videotour"), rows);
    w.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS cdlocations (path TEXT, volumelabel TEXT, message TEXT)"));
    w.execute(QStringLiteral("INSERT INTO cdlocations (path, volumelabel, message) VALUES (?, ?, ?)"),
              {QStringLiteral("3\\v"), QStringLiteral("ROVERS_DISC2"),
               QStringLiteral("Please insert the %1 disc 2 for the rest of the tour and click OK.")});
    w.writeFile(QStringLiteral("sound\\fx\\tour_whistle.kiv"), whistleSound());
}

enum class Look { Up, Down, Disabled };

// A round face with an arrow at `degrees` (0 up, clockwise), or for the
// stairs a flight of steps with a small arrow up or down.
QImage directionFace(double degrees, bool stairs, Look look)
{
    const bool disabled = look == Look::Disabled;
    // The face is made with an empty label, leaving its middle free for the arrow or stairs
    // painted below.
    QImage image =
        SampleTitleWriter::buttonFace(kButton, QString(), look == Look::Down, disabled ? QColor(90, 90, 90) : kTint);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = disabled ? QColor(140, 140, 140) : Qt::white;
    // Moves the origin to the button's centre, which the coordinates below count from. The
    // comparison adds 1 for a pressed button, so the symbol shifts a pixel right and down, from
    // 28.5 to 29.5.
    p.translate(kButton.width() / 2.0 + (look == Look::Down), kButton.height() / 2.0 + (look == Look::Down));
    if (stairs) {
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolyline(QPolygonF({{-15, 12}, {-7, 12}, {-7, 4}, {1, 4}, {1, -4}, {9, -4}, {9, -12}, {15, -12}}));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Up beside the lowest steps, down beside the highest.
        const bool up = degrees == 0;
        const qreal x = up ? -9 : 9;
        const qreal tip = up ? -15 : 15;
        const qreal base = up ? -5 : 5;
        p.drawPolygon(QPolygonF({{x, tip}, {x - 6, base}, {x + 6, base}}));
        return image;
    }
    // Rotating after the translation turns the arrow about the button's centre. With y growing
    // downwards, 90 takes the tip from (0, -16) to (16, 0), pointing right.
    p.rotate(degrees);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({{0, -16}, {11, -3}, {4, -3}, {4, 14}, {-4, 14}, {-4, -3}, {-11, -3}}));
    return image;
}

void writeButtonSkins(SampleTitleWriter& w)
{
    // The keys become part of the file names: "nw" with "disabled" gives
    // data3\b\tour_nw_disabled.kiv.
    const struct {
        const char* key;
        double degrees;
        bool stairs;
    } directions[] = {{"up", 0, false},      {"down", 180, false},     {"left", 270, false}, {"right", 90, false},
                      {"nw", 315, false},    {"sw", 225, false},       {"ne", 45, false},    {"se", 135, false},
                      {"upstairs", 0, true}, {"downstairs", 180, true}};
    const std::pair<Look, const char*> looks[] = {{Look::Up, "up"}, {Look::Down, "down"}, {Look::Disabled, "disabled"}};
    for (const auto& d : directions) {
        for (const auto& [look, suffix] : looks)
            w.writePicture(QStringLiteral("data3\\b\\tour_%1_%2.kiv").arg(QLatin1String(d.key), QLatin1String(suffix)),
                           directionFace(d.degrees, d.stairs, look));
    }
}

// Constructing this object hands over the section's name and its function. Nothing here refers to
// `tour` again, yet removing it would drop the section.
const SampleSection::Registration tour{QStringLiteral("tour"), [](SampleTitleWriter& w) {
                                           writeTour(w);
                                           writeButtonSkins(w);
                                       }};

} // namespace
} // namespace kiv::sample
