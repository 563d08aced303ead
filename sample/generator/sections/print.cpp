// The print room and the games launcher: the print room's skin, texts and
// print sound, a background folder for every kind of page with reduced
// preview copies (one background without a copy), the `printcenter`
// captions in two languages, the fixtures database with a league list
// (between two dates), a cup list (no dates, with date texts) and the
// friendlies (from a date on), and the `games` table offering every game
// and every print kind, with one entry of a kind that does not exist. The
// launcher's game pictures "data3\icp_<id>.kiv" are the host's to show.
#include "builder/FixturesDatabase.h"
#include "generator/SampleTitleWriter.h"
#include "generator/WaveWriter.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

#include <cmath>

namespace kiv::sample {
namespace {

const QColor kRed(170, 20, 30); // the Rovers play in red and black
const QColor kCream(246, 240, 222);
const QColor kGrass(40, 120, 55);
const QColor kConsole(70, 30, 40);
// Page pictures at about 100 dots per inch on A4; the preview copies at the
// print room's preview size.
const QSize kPortrait(827, 1169);
const QSize kLandscape = kPortrait.transposed();
const QSize kPortraitPreview(235, 332);
const QSize kLandscapePreview = kPortraitPreview.transposed();

// A picture of `size` on `background`, which `draw` paints antialiased,
// given the picture's width and height.
QImage drawn(QSize size, QColor background, const std::function<void(QPainter& p, double w, double h)>& draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size.width(), size.height());
    return image;
}

// The club's crest: a red shield edged in gold with the club's initial.
void drawCrest(QPainter& p, const QRectF& r)
{
    QPainterPath shield;
    shield.moveTo(r.left(), r.top());
    shield.lineTo(r.right(), r.top());
    shield.lineTo(r.right(), r.top() + r.height() * 0.55);
    shield.quadTo(r.right(), r.bottom() - r.height() * 0.1, r.center().x(), r.bottom());
    shield.quadTo(r.left(), r.bottom() - r.height() * 0.1, r.left(), r.top() + r.height() * 0.55);
    shield.closeSubpath();
    p.fillPath(shield, kRed);
    p.setPen(QPen(QColor(225, 185, 60), r.width() * 0.05));
    p.drawPath(shield);
    p.setFont(SampleTitleWriter::bold(r.height() * 0.4));
    p.setPen(Qt::white);
    p.drawText(QRectF(r.left(), r.top() + r.height() * 0.08, r.width(), r.height() * 0.45), Qt::AlignCenter,
               QStringLiteral("R"));
    p.setFont(SampleTitleWriter::bold(r.height() * 0.1));
    p.drawText(QRectF(r.left(), r.top() + r.height() * 0.58, r.width(), r.height() * 0.14), Qt::AlignCenter,
               QStringLiteral("1889"));
}

// Ropewalk Park at night: a dark sky over the stand, floodlights on. The
// page's texts are printed over it in white: the lamps sit in the top margin
// and the glow and the seats stay dark, so that every line reads.
QImage stadiumAtNight(QSize size)
{
    return drawn(size, Qt::black, [](QPainter& p, double w, double h) {
        QLinearGradient sky(0, 0, 0, h);
        sky.setColorAt(0, QColor(8, 10, 30));
        sky.setColorAt(0.7, QColor(25, 30, 70));
        sky.setColorAt(1, QColor(20, 60, 30));
        p.fillRect(QRectF(0, 0, w, h), sky);
        for (double x : {0.12, 0.88}) {
            QRadialGradient glow(QPointF(w * x, h * 0.015), w * 0.25);
            glow.setColorAt(0, QColor(255, 255, 220, 70));
            glow.setColorAt(1, QColor(255, 255, 220, 0));
            p.fillRect(QRectF(0, 0, w, h), glow);
            p.fillRect(QRectF(w * x - w * 0.008, h * 0.025, w * 0.016, h * 0.6), QColor(45, 45, 55));
            p.fillRect(QRectF(w * x - w * 0.05, h * 0.004, w * 0.1, h * 0.02), QColor(240, 240, 210));
        }
        p.fillRect(QRectF(0, h * 0.62, w, h * 0.16), QColor(30, 30, 40));
        for (int row = 0; row < 6; ++row) {
            for (int seat = 0; seat < 60; ++seat)
                p.fillRect(QRectF(seat * w / 60 + (row % 2) * w / 120, h * 0.63 + row * h * 0.024, w / 140, h / 160),
                           row % 2 ? kRed.darker(220) : QColor(70, 70, 80));
        }
    });
}

// The club's colours: cream with red and black bands along the edges.
QImage clubColours(QSize size)
{
    return drawn(size, kCream, [](QPainter& p, double w, double h) {
        const double band = qMin(w, h) * 0.01;
        for (int i = 0; i < 4; ++i) {
            const QColor colour = i % 2 ? Qt::black : kRed;
            const double inset = i * band;
            p.setPen(QPen(colour, band, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawRect(QRectF(inset + band / 2, inset + band / 2, w - 2 * inset - band, h - 2 * inset - band));
        }
    });
}

// The crest, large, on black.
QImage crestPoster(QSize size)
{
    return drawn(size, QColor(15, 15, 15), [](QPainter& p, double w, double h) {
        const double s = qMin(w, h);
        drawCrest(p, QRectF(w / 2.0 - s * 0.3, h * 0.2, s * 0.6, s * 0.72));
        p.setFont(SampleTitleWriter::bold(s * 0.09));
        p.setPen(Qt::white);
        p.drawText(QRectF(0, h * 0.8, w, s * 0.12), Qt::AlignCenter, QStringLiteral("SAMPLE ROVERS"));
    });
}

// The squad on the pitch: two rows of players in red shirts.
QImage teamPoster(QSize size)
{
    return drawn(size, Qt::black, [](QPainter& p, double w, double h) {
        QLinearGradient back(0, 0, 0, h);
        back.setColorAt(0, QColor(90, 140, 210));
        back.setColorAt(0.55, QColor(170, 200, 235));
        back.setColorAt(0.56, kGrass);
        back.setColorAt(1, kGrass.darker(140));
        p.fillRect(QRectF(0, 0, w, h), back);
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < 6 - row; ++i) {
                const double x = w * (0.12 + i * 0.152 + row * 0.076);
                const double y = h * (0.42 + row * 0.16);
                const double r = w * 0.045;
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(230, 180, 140));
                p.drawEllipse(QPointF(x, y), r, r);
                QPainterPath shirt;
                shirt.addRoundedRect(QRectF(x - r * 1.5, y + r * 1.1, r * 3, r * 3.2), r * 0.8, r * 0.8);
                p.fillPath(shirt, kRed);
                p.setPen(Qt::white);
                p.setFont(SampleTitleWriter::bold(r * 1.2));
                p.drawText(QRectF(x - r * 1.5, y + r * 1.3, r * 3, r * 2), Qt::AlignCenter,
                           QString::number(row * 6 + i + 1));
            }
        }
        p.setPen(Qt::white);
        p.setFont(SampleTitleWriter::bold(w * 0.07));
        p.drawText(QRectF(0, h * 0.05, w, h * 0.12), Qt::AlignCenter, QStringLiteral("THE SQUAD"));
    });
}

// The pitch from above, for landscape pages.
QImage pitchFromAbove(QSize size)
{
    return drawn(size, Qt::black, [](QPainter& p, double w, double h) {
        for (int stripe = 0; stripe < 12; ++stripe)
            p.fillRect(QRectF(stripe * w / 12, 0, w / 12 + 1, h), stripe % 2 ? kGrass : kGrass.darker(115));
        p.setPen(QPen(QColor(235, 235, 235), w * 0.004));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(w * 0.05, h * 0.07, w * 0.9, h * 0.86));
        p.drawLine(QPointF(w / 2, h * 0.07), QPointF(w / 2, h * 0.93));
        p.drawEllipse(QPointF(w / 2, h / 2), h * 0.14, h * 0.14);
        p.drawRect(QRectF(w * 0.05, h * 0.28, w * 0.13, h * 0.44));
        p.drawRect(QRectF(w * 0.82, h * 0.28, w * 0.13, h * 0.44));
    });
}

// The cup on a blue sky above a white lower half, where a month
// calendar's black days go.
QImage cupFinal(QSize size, bool landscape)
{
    return drawn(size, QColor(250, 250, 250), [landscape](QPainter& p, double w, double h) {
        const double top = landscape ? 0.66 : 0.48;
        QLinearGradient sky(0, 0, 0, h * top);
        sky.setColorAt(0, QColor(30, 80, 170));
        sky.setColorAt(1, QColor(120, 170, 230));
        p.fillRect(QRectF(0, 0, w, h * top), sky);
        const QColor gold(225, 185, 60);
        const double cx = w / 2;
        const double s = h * top;
        p.setBrush(gold);
        p.setPen(QPen(gold.darker(140), s * 0.01));
        QPainterPath cup;
        cup.moveTo(cx - s * 0.2, s * 0.15);
        cup.lineTo(cx + s * 0.2, s * 0.15);
        cup.quadTo(cx + s * 0.2, s * 0.55, cx, s * 0.6);
        cup.quadTo(cx - s * 0.2, s * 0.55, cx - s * 0.2, s * 0.15);
        p.drawPath(cup);
        p.drawRect(QRectF(cx - s * 0.03, s * 0.6, s * 0.06, s * 0.15));
        p.drawRect(QRectF(cx - s * 0.15, s * 0.75, s * 0.3, s * 0.08));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(cx - s * 0.22, s * 0.3), s * 0.07, s * 0.1);
        p.drawEllipse(QPointF(cx + s * 0.22, s * 0.3), s * 0.07, s * 0.1);
        p.fillRect(QRectF(0, h * top - h * 0.012, w, h * 0.012), kRed);
    });
}

// A greeting card's front: stars and a ball over the club's red.
QImage seasonsGreetings(QSize size)
{
    return drawn(size, Qt::black, [](QPainter& p, double w, double h) {
        QRadialGradient back(QPointF(w / 2, h * 0.4), h * 0.8);
        back.setColorAt(0, kRed.lighter(130));
        back.setColorAt(1, kRed.darker(220));
        p.fillRect(QRectF(0, 0, w, h), back);
        quint32 seed = 7;
        for (int star = 0; star < 80; ++star) {
            seed = seed * 1664525u + 1013904223u;
            const double x = (seed >> 8) % 1000 / 1000.0 * w;
            seed = seed * 1664525u + 1013904223u;
            const double y = (seed >> 8) % 1000 / 1000.0 * h;
            p.setBrush(QColor(255, 245, 200));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(x, y), w * 0.006, w * 0.006);
        }
        // A ball: a black pentagon in the middle, and the patches at its rim.
        const QPointF centre(w / 2, h * 0.45);
        const double radius = w * 0.2;
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::black, w * 0.006));
        p.drawEllipse(centre, radius, radius);
        const auto pentagon = [&](QPointF at, double size, double turn) {
            QPolygonF shape;
            for (int corner = 0; corner < 5; ++corner) {
                const double angle = qDegreesToRadians(turn + corner * 72.0 - 90.0);
                shape.append(at + QPointF(std::cos(angle), std::sin(angle)) * size);
            }
            return shape;
        };
        p.setBrush(Qt::black);
        p.drawPolygon(pentagon(centre, radius * 0.3, 0));
        p.save();
        QPainterPath ball;
        ball.addEllipse(centre, radius, radius);
        p.setClipPath(ball);
        for (int patch = 0; patch < 5; ++patch) {
            const double angle = qDegreesToRadians(patch * 72.0 - 90.0);
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.95;
            p.drawPolygon(pentagon(at, radius * 0.28, 36));
            p.drawLine(centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.3, at);
        }
        p.restore();
        p.setPen(Qt::white);
        p.setFont(SampleTitleWriter::bold(w * 0.08));
        p.drawText(QRectF(0, h * 0.72, w, h * 0.15), Qt::AlignCenter, QStringLiteral("Season's greetings"));
    });
}

// A birthday card's front: red and black balloons on cream.
QImage birthday(QSize size)
{
    return drawn(size, kCream, [](QPainter& p, double w, double h) {
        const QPointF balloons[] = {{0.3, 0.3}, {0.5, 0.22}, {0.7, 0.32}};
        for (int i = 0; i < 3; ++i) {
            const QPointF at(balloons[i].x() * w, balloons[i].y() * h);
            p.setPen(QPen(Qt::darkGray, w * 0.003));
            p.drawLine(at + QPointF(0, w * 0.12), QPointF(w / 2, h * 0.62));
            p.setPen(Qt::NoPen);
            p.setBrush(i == 1 ? QColor(Qt::black) : kRed);
            p.drawEllipse(at, w * 0.1, w * 0.12);
        }
        p.setPen(kRed);
        p.setFont(SampleTitleWriter::bold(w * 0.09));
        p.drawText(QRectF(0, h * 0.68, w, h * 0.15), Qt::AlignCenter, QStringLiteral("Happy birthday!"));
    });
}

// A light board for fixture lists: pale pitch lines and the crest in a
// corner.
QImage fixtureBoard(QSize size)
{
    return drawn(size, QColor(236, 244, 236), [](QPainter& p, double w, double h) {
        p.setPen(QPen(QColor(200, 222, 200), w * 0.006));
        p.drawRect(QRectF(w * 0.04, h * 0.03, w * 0.92, h * 0.94));
        p.drawLine(QPointF(w * 0.04, h / 2), QPointF(w * 0.96, h / 2));
        p.drawEllipse(QPointF(w / 2, h / 2), w * 0.15, w * 0.15);
        drawCrest(p, QRectF(w * 0.84, h * 0.86, w * 0.09, w * 0.11));
    });
}

struct Background {
    const char* folder;
    const char* file;
    QImage (*draw)(QSize size);
    bool landscape;
    bool previewCopy;
    const char* english;
    const char* german;
};

QImage cupPortrait(QSize size)
{
    return cupFinal(size, false);
}

QImage cupLandscape(QSize size)
{
    return cupFinal(size, true);
}

const Background kBackgrounds[] = {
    {"CalPort", "01_stadium.kiv", stadiumAtNight, false, true, "Ropewalk Park at night", "Ropewalk Park bei Nacht"},
    {"CalPort", "02_colours.kiv", clubColours, false, true, "Red and black", "Rot und Schwarz"},
    // A background without a preview copy: the screen shows the file itself.
    {"CalPort", "03_crest.kiv", crestPoster, false, false, "The club crest", "Das Vereinswappen"},
    {"CalLand", "01_pitch.kiv", pitchFromAbove, true, true, "The pitch", "Das Spielfeld"},
    {"CalLand", "02_colours.kiv", clubColours, true, true, "Red and black", "Rot und Schwarz"},
    {"CalMPort", "01_cup.kiv", cupPortrait, false, true, "The cup", "Der Pokal"},
    {"CalMLand", "01_cup.kiv", cupLandscape, true, true, "The cup", "Der Pokal"},
    {"Greetings", "01_season.kiv", seasonsGreetings, false, true, "Season's greetings", "Frohe Feiertage"},
    {"Greetings", "02_birthday.kiv", birthday, false, true, "Happy birthday", "Alles Gute"},
    {"PosterPort", "01_board.kiv", fixtureBoard, false, true, "Fixture board", "Spielplantafel"},
    {"PosterPort", "02_team.kiv", teamPoster, false, true, "The squad", "Die Mannschaft"},
    {"PosterPort", "03_crest.kiv", crestPoster, false, true, "The club crest", "Das Vereinswappen"},
    {"posterland", "01_stadium.kiv", stadiumAtNight, true, true, "Ropewalk Park at night", "Ropewalk Park bei Nacht"},
    {"posterland", "02_pitch.kiv", pitchFromAbove, true, true, "The pitch", "Das Spielfeld"},
};

void writeBackgrounds(SampleTitleWriter& w)
{
    // The print folder is found by its marker file.
    w.writeFile(QStringLiteral("print\\installed.txt"), "Sample Rovers print room pictures\n");
    w.execute(QStringLiteral("CREATE TABLE printcenter (directoryname TEXT COLLATE NOCASE, filename TEXT COLLATE "
                             "NOCASE, English TEXT COLLATE NOCASE, Deutsch TEXT COLLATE NOCASE)"));
    for (const Background& b : kBackgrounds) {
        const QString folder = QStringLiteral("print\\") + QLatin1String(b.folder) + QLatin1Char('\\');
        const QImage page = b.draw(b.landscape ? kLandscape : kPortrait);
        w.writeFile(folder + QLatin1String(b.file), SampleTitleWriter::jpeg(page));
        if (b.previewCopy)
            w.writeFile(folder + QStringLiteral("preview\\") + QLatin1String(b.file),
                        SampleTitleWriter::jpeg(page.scaled(b.landscape ? kLandscapePreview : kPortraitPreview,
                                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        w.execute(QStringLiteral("INSERT INTO printcenter VALUES (?, ?, ?, ?)"),
                  {QLatin1String(b.folder), QLatin1String(b.file), QString::fromUtf8(b.english),
                   QString::fromUtf8(b.german)});
    }
}

// The window of the print room: lists on the left, the page on the right,
// the print, colour and close buttons along the bottom.
void writeSkin(SampleTitleWriter& w)
{
    QImage skin = SampleTitleWriter::background({576, 496}, 48, QStringLiteral("Sample Rovers print room"), kConsole);
    {
        QPainter p(&skin);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kConsole.lighter(220), 2));
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(QRectF(40, 32, 492, 372), 10, 10); // the lists and the page
        p.setFont(SampleTitleWriter::bold(15));
        p.setPen(QColor(255, 255, 255, 200));
        p.drawText(QRect(200, 8, 330, 30), Qt::AlignCenter, QStringLiteral("Make it, then print it"));
    }
    w.writePicture(QStringLiteral("data3\\ax_console_21_canonprint.kiv"), skin);
    const struct {
        const char* name;
        QPoint at;
        const char* label;
        QColor tint;
    } buttons[] = {
        {"print", {75, 424}, "Print", kRed},
        {"text", {144, 424}, "Aa", QColor(40, 90, 160)},
        {"close", {489, 425}, "X", kRed},
    };
    for (const auto& b : buttons) {
        for (bool pressed : {false, true})
            w.writePicture(
                QStringLiteral("data3\\b\\%1_%2.kiv")
                    .arg(QLatin1String(b.name), pressed ? QStringLiteral("down") : QStringLiteral("up")),
                SampleTitleWriter::roundButtonOn(skin, b.at, {57, 57}, QLatin1String(b.label), pressed, b.tint));
    }
    for (bool pressed : {false, true})
        w.writePicture(pressed ? QStringLiteral("data3\\b\\c_b1_down.kiv") : QStringLiteral("data3\\b\\c_b1_up.kiv"),
                       SampleTitleWriter::roundButtonOn(skin, {4, 124}, {34, 34}, QStringLiteral("?"), pressed,
                                                        QColor(40, 130, 60)));
    // The reverse box, empty and ticked (a tick: a cross would read as "off").
    for (bool ticked : {false, true}) {
        QImage box(41, 25, QImage::Format_RGB32);
        box.fill(QColor(30, 30, 30));
        QPainter p(&box);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(12, 3, 18, 18));
        if (ticked) {
            p.setPen(QPen(QColor(255, 200, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(15, 12), QPointF(20, 17), QPointF(28, 6)}));
        }
        p.end();
        w.writePicture(ticked ? QStringLiteral("data3\\b\\cross.kiv") : QStringLiteral("data3\\b\\nocross.kiv"), box);
    }
}

void writeTexts(SampleTitleWriter& w)
{
    const std::pair<const char*, const char*> texts[] = {
        {"ax_c2_frmPrintRoom_nocd", "The print room's pictures are on the Sample Rovers disc. Please insert it."},
        {"ax_c2_frmPrintRoom_browse", "My own picture..."},
        {"ax_c2_frmPrintRoom_none", "No background"},
        {"ax_c2_frmPrintRoom_yourmessage", "Happy birthday from everyone at Ropewalk Park!"},
        {"ax_c2_frmPrintRoom_reverseprint", "Print it reversed, for an iron-on transfer"},
        {"ax_c2_frmPrintRoom_cantloadpicture", "Sorry, this picture cannot be loaded."},
    };
    for (const auto& [id, text] : texts)
        w.addText(QLatin1String(id), QString::fromUtf8(text));
    // The print button's sound: paper running through.
    std::vector<qint16> sound;
    for (double frequency : {300.0, 340.0, 300.0, 340.0, 520.0}) {
        const std::vector<qint16> part = tone(frequency, 0.06, 0.35, 1, 22050);
        sound.insert(sound.end(), part.begin(), part.end());
    }
    w.writeFile(QStringLiteral("sound\\fx\\SC1_s02.kiv"), waveFile(sound, 1, 22050));
}

void writeFixtures(const SampleTitleWriter& w)
{
    using title::FixturesDatabase;
    FixturesDatabase fixtures(w.appPath());
    const char* opponents[] = {"Athletic",    "Harbour Town", "Mill Lane",    "Castle United", "Old Quarry",
                               "Wanderers",   "North End",    "Riverside",    "City",          "Forest Green",
                               "Bridge Park", "Ironworks",    "Hill Rangers", "Dockyard",      "St Jude's",
                               "Valley",      "Albion",       "Colliery",     "Marsh Town"};
    // Thirty-eight league Saturdays, home and away in turn, from August to
    // May; the list's dates take the season and leave the pre-season
    // friendly before it out.
    FixturesDatabase::List league{1,
                                  QStringLiteral("Sample Rovers league fixtures 2025/26"),
                                  QStringLiteral("League"),
                                  QDate(2025, 8, 1),
                                  QDate(2026, 5, 31),
                                  FixturesDatabase::Dates::Both,
                                  false,
                                  {}};
    QDate day(2025, 8, 9);
    for (int round = 0; round < 38; ++round, day = day.addDays(7)) {
        const bool home = round % 2 == 0;
        FixturesDatabase::Fixture fixture{QDateTime(day, QTime(15, 0)),
                                          QLatin1String(opponents[round % 19]) +
                                              (round >= 19 ? QStringLiteral(" (return)") : QString()),
                                          home ? QStringLiteral("Home") : QStringLiteral("Away")};
        if (day == QDate(2025, 12, 27))
            fixture.info1l = QStringLiteral("27 Dec (TV)");
        league.fixtures.append(fixture);
    }
    league.fixtures.append(
        {QDateTime(QDate(2025, 7, 26), QTime(15, 0)), QStringLiteral("Pre-season friendly"), QStringLiteral("Home")});
    fixtures.addList(league);

    FixturesDatabase::List cup{
        2,
        QStringLiteral("County cup"),
        7,
        {},
        {},
        FixturesDatabase::Dates::None,
        true,
        {{QDateTime(QDate(2025, 9, 16), QTime(19, 45)), QStringLiteral("Harbour Town"), QStringLiteral("Away")},
         {QDateTime(QDate(2025, 11, 11), QTime(19, 45)), QStringLiteral("Ironworks"), QStringLiteral("Home")},
         {QDateTime(QDate(2026, 2, 3), QTime(19, 45)),
          QStringLiteral("Winners of Castle United or Old Quarry Athletic Reserves"),
          QStringLiteral("To be decided")}}};
    fixtures.addList(cup);

    FixturesDatabase::List friendlies{3,
                                      QStringLiteral("Friendlies"),
                                      QStringLiteral("Friendly"),
                                      QDate(2025, 7, 1),
                                      {},
                                      FixturesDatabase::Dates::StartOnly,
                                      false,
                                      {{QDateTime(QDate(2025, 7, 12), QTime(14, 0)), QStringLiteral("Valley"),
                                        QStringLiteral("Away"), QStringLiteral("Sat 12 July")},
                                       {QDateTime(QDate(2025, 7, 19), QTime(14, 0)), QStringLiteral("Riverside"),
                                        QStringLiteral("Home"), QStringLiteral("Sat 19 July")}}};
    fixtures.addList(friendlies);
}

// A round picture for each game of the launcher, with its name.
QImage gamePicture(const QString& name, QColor tint)
{
    return drawn({160, 120}, QColor(20, 20, 24), [&](QPainter& p, double w, double h) {
        QLinearGradient fill(0, 0, 0, h);
        fill.setColorAt(0, tint.lighter(140));
        fill.setColorAt(1, tint.darker(180));
        p.setBrush(fill);
        p.setPen(QPen(Qt::white, 2));
        p.drawRoundedRect(QRectF(4, 4, w - 8, h - 8), 14, 14);
        p.setFont(SampleTitleWriter::bold(15));
        p.setPen(Qt::white);
        p.drawText(QRectF(8, 8, w - 16, h - 16), Qt::AlignCenter | Qt::TextWordWrap, name);
    });
}

void writeGames(SampleTitleWriter& w)
{
    w.execute(QStringLiteral("CREATE TABLE games (id INTEGER, include INTEGER, printroom INTEGER, orderid INTEGER, "
                             "game TEXT COLLATE NOCASE)"));
    const struct {
        int id;
        bool printRoom;
        int orderid;
        const char* game;
        const char* picture;
    } entries[] = {
        {7, false, 1, "", "Quiz"},
        {6, false, 2, "", "Guess who"},
        {2, false, 3, "", "Puzzle 3 x 3"},
        {3, false, 4, "", "Puzzle 4 x 4"},
        {4, false, 5, "", "Puzzle 5 x 5"},
        {5, false, 6, "", "Picture gallery"},
        {1, false, 7, "", "Club shop"},
        {8, true, 1, "CalPort", "Year calendar"},
        {9, true, 2, "CalLand", "Year calendar (wide)"},
        {10, true, 3, "CalMonthPort", "Month calendar"},
        {11, true, 4, "CalMonthLand", "Month calendar (wide)"},
        {12, true, 5, "Greetings", "Greeting card"},
        {13, true, 6, "PosterPort", "Poster"},
        {15, true, 7, "PosterLand", "Poster (wide)"},
        {14, true, 8, "Tshirt", "T-shirt transfer"},
        {16, true, 9, "$1", "League fixtures"},
        {17, true, 10, "$2", "Cup fixtures"},
        // A kind no print room has: the launcher says so.
        {18, true, 11, "Wallchart", "Wall chart"},
    };
    for (const auto& e : entries) {
        w.execute(QStringLiteral("INSERT INTO games VALUES (?, 1, ?, ?, ?)"),
                  {e.id, e.printRoom ? 1 : 0, e.orderid, QLatin1String(e.game)});
        w.writePicture(QStringLiteral("data3\\icp_%1.kiv").arg(e.id),
                       gamePicture(QLatin1String(e.picture), e.printRoom ? QColor(40, 90, 160) : kRed));
    }
    // Offered once but switched off: never stepped to.
    w.execute(QStringLiteral("INSERT INTO games VALUES (19, 0, 1, 12, 'CalPort')"));
}

const SampleSection::Registration print{QStringLiteral("print"), [](SampleTitleWriter& w) {
                                            writeSkin(w);
                                            writeTexts(w);
                                            writeBackgrounds(w);
                                            writeFixtures(w);
                                            writeGames(w);
                                        }};

} // namespace
} // namespace kiv::sample
