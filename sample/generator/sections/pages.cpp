// The title's HTML pages and the windows that show them: the information
// and help pages, three shop pages, team messages and a sponsor message,
// the settings menu's captions, and a new-message flag set as the title's
// message service would set it, so that the one-shot team message shows.
#include "generator/SampleTitleWriter.h"

#include "common/kivRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kiv::sample {
namespace {

// The area for kBrowser ends at x 529 and y 404 of the 576 by 496 window. The caption and the
// frame are placed around it by hand, so moving it means moving them as well: the caption's box
// ends at y 34 and the frame starts at y 35.
const QSize kWindow(576, 496);
const QRect kBrowser(44, 39, 485, 365);
const QSize kButton(63, 63);

// A page window's background: the sample's rounded panel in the console's
// colour, with a caption above the browser area and a frame around it.
QImage pageWindow(const QString& caption, QColor tint)
{
    QImage image = SampleTitleWriter::background(kWindow, 48, QString(), tint);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 160), 2));
    p.setBrush(Qt::white);
    // The frame lies four pixels outside the browser area on each side, from (40, 35) and 493 by
    // 373 in size. Its white filling leaves the area itself white until something is shown there.
    p.drawRoundedRect(QRectF(kBrowser).adjusted(-4, -4, 4, 4), 6, 6);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(48, 6, 480, 28), Qt::AlignLeft | Qt::AlignVCenter, caption);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 110));
    p.drawText(QRect(24, kWindow.height() - 30, 100, 16), Qt::AlignLeft, QStringLiteral("Sample Rovers"));
    return image;
}

// A round button; its corners are clear, so that one picture suits every
// window of a console whatever its colour.
QImage roundButton(QSize size, const QString& label, bool pressed, QColor tint)
{
    // The format needs an alpha channel, and the picture must be cleared before painting, because
    // a new QImage holds undefined pixels.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The circle takes the shorter side so that it stays round in a picture that is not square. At
    // 63 by 64 it is drawn in the upper 63 rows, and the last row stays clear.
    const int side = std::min(size.width(), size.height());
    QPainterPath round;
    round.addEllipse(QRectF(1, 1, side - 2, side - 2));
    // The clip has to be set before the face is drawn, because the face is a square picture and
    // only the clip keeps its corners out.
    p.setClipPath(round);
    p.drawImage(0, 0, SampleTitleWriter::buttonFace({side, side}, label, pressed, tint));
    return image;
}

// Writes a button's two states under one stem: "c2_b1" gives data3\b\c2_b1_up.kiv and
// data3\b\c2_b1_down.kiv. Both have the same size and tint, so that one can replace the other in
// place.
void writeButton(SampleTitleWriter& w, const char* file, const QString& label, QSize size)
{
    const QColor tint(60, 60, 70);
    for (bool pressed : {false, true})
        w.writePicture(QStringLiteral("data3\\b\\%1_%2.kiv").arg(QLatin1String(file), pressed ? "down" : "up"),
                       roundButton(size, label, pressed, tint));
}

void writeSkins(SampleTitleWriter& w)
{
    const std::pair<const char*, QString> windows[] = {
        {"ax_console_7_web", QStringLiteral("About the club")},
        {"ax_console_7_guide", QStringLiteral("Guide")},
        {"ax_console_2_teammess", QStringLiteral("Team messages")},
        {"ax_console_2_sponsmess", QStringLiteral("A message from our sponsor")},
        {"ax_console_2_shop", QStringLiteral("Club shop")},
    };
    // Matched to the windows by position. The loop counts the windows only, so a window added
    // above needs a tint here too, or the loop reads past the end of this array.
    const QColor tints[] = {QColor(30, 60, 140), QColor(40, 110, 60), QColor(150, 20, 30), QColor(150, 110, 20),
                            QColor(110, 30, 110)};
    for (std::size_t i = 0; i < std::size(windows); ++i)
        w.writePicture(QStringLiteral("data3\\%1.kiv").arg(QLatin1String(windows[i].first)),
                       pageWindow(windows[i].second, tints[i]));
    writeButton(w, "c7_b1", QStringLiteral("X"), {63, 64});
    writeButton(w, "c2_b1", QStringLiteral("<"), kButton);
    writeButton(w, "c2_b2", QStringLiteral(">"), kButton);
    writeButton(w, "c2_b3", QStringLiteral("X"), kButton);
}

// Names what pagePicture paints on the left of a page's picture. A new value needs a case in the
// switch there, or the picture shows just its ground and label.
enum class Drawing { Shirt, Ball, Scarf };

const QColor kClubRed(190, 20, 30);

// Paints in fixed coordinates of the 200 by 104 picture. The shirt covers x 22 to 98 and y 16 to
// 88, which keeps it clear of the label that starts at x 118.
void drawShirt(QPainter& p)
{
    QPainterPath shirt;
    shirt.moveTo(22, 34);
    shirt.lineTo(40, 16);
    shirt.lineTo(52, 16);
    // The neckline: the control point at y 26 pulls the curve down to y 21 in the middle, as a
    // quadratic curve goes halfway to its control point.
    shirt.quadTo(60, 26, 68, 16);
    shirt.lineTo(80, 16);
    shirt.lineTo(98, 34);
    shirt.lineTo(88, 46);
    shirt.lineTo(82, 40);
    shirt.lineTo(82, 88);
    shirt.lineTo(38, 88);
    shirt.lineTo(38, 40);
    shirt.lineTo(32, 46);
    shirt.closeSubpath();
    p.fillPath(shirt, kClubRed);
    p.save();
    p.setClipPath(shirt);
    // The stripes start at x 44, 56, 68 and 80. The last one would run on to x 86, and below the
    // sleeve the clip trims it at the body's side, x 82.
    for (int x = 44; x < 82; x += 12)
        p.fillRect(QRectF(x, 16, 6, 72), Qt::black);
    p.restore();
    // The outline comes after the clip is lifted, because the clip would cut off the outer half of
    // the two-pixel line.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shirt);
}

void drawBall(QPainter& p)
{
    const QPointF centre(60, 52);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 36, 36);
    // A black patch in the middle and five half-seen ones around it.
    auto patch = [&p](QPointF at, qreal radius, qreal turn) {
        QPolygonF pentagon;
        for (int i = 0; i < 5; ++i) {
            // Taking off 90 degrees puts the first corner straight above the middle, since angle 0
            // points right and y grows downwards.
            const qreal angle = (turn + i * 72.0 - 90.0) * 3.14159265 / 180.0;
            pentagon << at + QPointF(std::cos(angle), std::sin(angle)) * radius;
        }
        p.drawPolygon(pentagon);
    };
    p.setBrush(Qt::black);
    patch(centre, 11, 0);
    p.save();
    QPainterPath ball;
    // One pixel less than the ball's radius of 36, so that the patches stop at the inner edge of
    // the two-pixel outline and do not stick out past it.
    ball.addEllipse(centre, 35, 35);
    p.setClipPath(ball);
    for (int i = 0; i < 5; ++i) {
        const qreal angle = (i * 72.0 - 90.0) * 3.14159265 / 180.0;
        // The patches sit 33 from the middle with a radius of 10, so they would reach to 43
        // without the clip. The turn of 36 degrees points one corner of each patch at the ball's
        // middle: the top one has its corner at 90 degrees, straight down.
        patch(centre + QPointF(std::cos(angle), std::sin(angle)) * 33, 10, 36);
    }
    p.restore();
}

// Paints the scarf level around the origin and lets the painter move and tilt it. With its fringe
// it reaches about 55 pixels to either side of x 60 after the turn, so it ends just short of the
// label at x 118.
void drawScarf(QPainter& p)
{
    p.save();
    p.translate(60, 52);
    p.rotate(-30);
    const QRectF band(-50, -12, 100, 24);
    for (int i = 0; i < 10; ++i)
        p.fillRect(QRectF(band.left() + i * 10, band.top(), 10, band.height()), i % 2 ? Qt::black : kClubRed);
    p.setPen(QPen(QColor(230, 230, 230), 2));
    // The threads lie at y -10, -6, -2, 2, 6 and 10, six at each end, and stand out six pixels
    // from the band.
    for (qreal y = band.top() + 2; y < band.bottom(); y += 4) {
        p.drawLine(QPointF(band.left() - 6, y), QPointF(band.left(), y));
        p.drawLine(QPointF(band.right(), y), QPointF(band.right() + 6, y));
    }
    // Without this the label, which pagePicture draws next, would be moved and tilted along with
    // the scarf.
    p.restore();
}

// A picture for a page: the thing on a light ground, with a label.
QImage pagePicture(Drawing drawing, const QString& label)
{
    // The size is repeated in the img tag that htmlPage writes; change both together, or the
    // browser stretches the picture.
    QImage image(200, 104, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, image.height());
    ground.setColorAt(0, QColor(235, 240, 248));
    ground.setColorAt(1, QColor(190, 205, 225));
    p.fillRect(image.rect(), ground);
    switch (drawing) {
    case Drawing::Shirt: drawShirt(p); break;
    case Drawing::Ball: drawBall(p); break;
    case Drawing::Scarf: drawScarf(p); break;
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(60, 20, 25));
    // The drawings keep to the left, so the label has the strip from x 118 to 196, where longer
    // labels wrap between words.
    p.drawText(QRect(118, 0, 78, image.height()), Qt::AlignCenter | Qt::TextWordWrap, label);
    return image;
}

QByteArray htmlPage(const QString& heading, const QString& picture, const QString& body)
{
    // The three texts go in as they are, without escaping, so callers must pass valid HTML. The
    // heading is used twice, as title and as visible heading. All three are filled in by one arg
    // call, so a percent sign with a digit in a body is not taken for a placeholder. The bytes are
    // UTF-8, as the meta tag declares.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
               "<body style=\"font-family: Arial, sans-serif; margin: 10px; color: #222; background: #fff;\">\n"
               "<h2 style=\"color: #961e28; margin: 0 0 8px 0;\">%1</h2>\n"
               "<table><tr><td valign=\"top\"><img src=\"%2\" width=\"200\" height=\"104\"></td>\n"
               "<td valign=\"top\" style=\"padding-left: 10px;\">%3</td></tr></table>\n</body></html>\n")
        .arg(heading, picture, body)
        .toUtf8();
}

// Pictures are linked relative to the page: help\info.htm asks for pictures/shirt.png, which is
// written as help\pictures\shirt.png. The shop's pictures lie beside their pages instead.
void writePages(SampleTitleWriter& w)
{
    w.writePicture(QStringLiteral("help\\pictures\\shirt.png"),
                   pagePicture(Drawing::Shirt, QStringLiteral("Red and black since 1889")));
    w.writePicture(QStringLiteral("help\\pictures\\ball.png"),
                   pagePicture(Drawing::Ball, QStringLiteral("Print your season")));
    w.writeFile(
        QStringLiteral("help\\info.htm"),
        htmlPage(QStringLiteral("About the Rovers"), QStringLiteral("pictures/shirt.png"),
                 QStringLiteral("<p>The Rovers were founded in 1889 by the workers of the rope factory and have "
                                "played in red and black ever since.</p><p>Ground: <b>Ropewalk Park</b>, 18,500 "
                                "seats.</p><p><a href=\"print.htm\">How to print your fixture list</a></p>")));
    w.writeFile(QStringLiteral("help\\print.htm"),
                htmlPage(QStringLiteral("Printing"), QStringLiteral("pictures/ball.png"),
                         QStringLiteral("<p>Choose a calendar, a poster, a card or your fixture list, add your name, "
                                        "and press <b>Print</b>.</p><p>Pictures print in colour on any printer.</p>")));
    // The texts are read as Latin-1, and the pound sign is written as an entity, which keeps the
    // table plain ASCII.
    const struct {
        const char* file;
        const char* heading;
        const char* label;
        Drawing drawing;
        const char* body;
    } shop[] = {
        {"shop1", "Home shirt 2001/02", "Home shirt", Drawing::Shirt,
         "<p>The new red and black home shirt.</p><p>Adults &pound;39.99, juniors &pound;29.99.</p>"},
        {"shop2", "Match ball", "Match ball", Drawing::Ball,
         "<p>The official match ball of the 2001/02 season, signed by the squad.</p><p>&pound;24.99</p>"},
        {"shop3", "Supporters' scarf", "Scarf", Drawing::Scarf,
         "<p>Knitted in the club's colours.</p><p>&pound;9.99</p>"},
    };
    for (const auto& page : shop) {
        // One stem names both files: "shop1" gives shop\shop1.png and shop\shop1.htm, and the page
        // refers to plain shop1.png because both are in the same folder.
        const QString picture = QStringLiteral("%1.png").arg(QLatin1String(page.file));
        w.writePicture(QStringLiteral("shop\\") + picture, pagePicture(page.drawing, QString::fromLatin1(page.label)));
        w.writeFile(QStringLiteral("shop\\%1.htm").arg(QLatin1String(page.file)),
                    htmlPage(QString::fromLatin1(page.heading), picture, QString::fromLatin1(page.body)));
    }
}

void writeMessages(SampleTitleWriter& w)
{
    // The inserts below leave out id, so SQLite numbers the rows itself in the order they are
    // inserted. The dates are text in year-month-day form, which sorts in date order.
    w.execute(QStringLiteral("CREATE TABLE sponsormessages (id INTEGER PRIMARY KEY, SponsorID INTEGER, "
                             "messagedate TEXT, message TEXT COLLATE NOCASE)"));
    const QString style = QStringLiteral("<body style=\"font-family: Arial, sans-serif; margin: 12px;\">");
    // The set goes into SponsorID: 1 for the club's own messages, 2 for the sponsor's. The rows of
    // set 1 are not in date order: the one inserted last is from 18 August, while the newest is
    // from 25 August, so the highest id is not the latest message.
    const struct {
        int set;
        const char* date;
        QString message;
    } messages[] = {
        {1, "2001-08-04",
         QStringLiteral("<h2 style=\"color:#961e28\">Pre-season</h2><p>Training starts on Monday at "
                        "Ropewalk Park. Season tickets are on sale at the club shop.</p>")},
        {1, "2001-08-25",
         QStringLiteral("<h2 style=\"color:#961e28\">First win of the season</h2><p>A 3–1 win "
                        "away at Harbour Town: two goals from Zoë Müller and one from the "
                        "captain. Tickets for the home game: £12.</p>")},
        {1, "2001-08-18",
         QStringLiteral("<h2 style=\"color:#961e28\">Welcome, José!</h2><p>The Rovers have signed "
                        "striker José Núñez on a two-year contract. He wears number 9.</p>")},
        {2, "2001-08-01",
         QStringLiteral("<h2 style=\"color:#8a6414\">Ropemakers' Bank</h2><p>Proud sponsor of "
                        "the Rovers since 1995. Open a junior savings account and get a free "
                        "team poster.</p>")},
    };
    for (const auto& m : messages) {
        // The values are bound, not pasted into the statement, so the apostrophe in "Ropemakers'
        // Bank" needs no doubling. The body tag opened by style is closed here, around each
        // message.
        w.execute(QStringLiteral("INSERT INTO sponsormessages (SponsorID, messagedate, message) VALUES (?, ?, ?)"),
                  {m.set, QString::fromLatin1(m.date), style + m.message + QStringLiteral("</body>")});
    }
    // Set by the title's message service when a new team message has come.
    SaveMachineSetting(QStringLiteral("NewMessage1"), QStringLiteral("Software\\Orvane Darive\\Sample Rovers"),
                       QStringLiteral("True"));
}

// Constructing this object during static initialization hands over the section's name and its
// function; nothing else in this file calls the writers below. The three do not read each other's
// output, so their order is free.
const SampleSection::Registration pagesSection{
    QStringLiteral("pages"), [](SampleTitleWriter& w) {
        writeSkins(w);
        writePages(w);
        writeMessages(w);
        w.addText(QStringLiteral("ax_sound_fx"), QStringLiteral("EFFECTS"));
        w.addText(QStringLiteral("ax_sound_music"), QStringLiteral("MUSIC"));
        w.addText(QStringLiteral("ax_sound_video"), QStringLiteral("VIDEO"));
        w.addText(QStringLiteral("ax_sound_ambient"), QStringLiteral("CROWD"));
        w.addText(QStringLiteral("ax_startup_mnu_Messages_team"), QStringLiteral("TEAM MESSAGES"));
        w.addText(QStringLiteral("ax_startup_mnu_Messages_sponsor"), QStringLiteral("SPONSOR MESSAGE"));
    }};

} // namespace
} // namespace kiv::sample
