// A content area of the club's history: records at two levels, text pages,
// and pictures and videos on two screens, among them a picture under its
// own file name and an item with no media type, a record without media and
// one without pages. The media lie in "history\" under the title folder,
// each file named with its media type letter in front
// ("history\p0001101.kiv"), as the content browser and the zoom screen look
// for them; the videos, the folder "history\v", stayed on the title's second
// disc ("disc2\" beside the title's files, for the host's simulated drive).
#include "generator/FrameVideo.h"
#include "generator/SampleTitleWriter.h"

#include <QPainterPath>

#include <cmath>

namespace kiv::sample {
namespace {

// Fills the history tables and writes the media files their rows point to, all drawn in code. The
// link between the two is only the file name, which writeMedia spells out by hand: type letter,
// record id in four digits, screen id in one, media id in two. A changed row therefore needs a
// changed name there. One scene painter serves stills and videos; a still is painted at time 0,
// and a video's callback turns the frame number into a time. The tables share the record id
// without any declared key, so nothing in the schema rejects an orphan or a duplicate.
const QColor kRed(150, 20, 30);
// Stills and video frames share this size. The painter mixes fractions of it with fixed pixels,
// such as heads of radius 10 and a caption bar of 28, so another size changes the proportions.
const QSize kMediaSize(320, 240);

// Goal and Parade are the scenes that use the time; the other four look the same in every frame.
enum class Scene { TeamPhoto, Stand, Crest, Goal, Parade, Meeting };

// Sky, pitch and a caption bar, with the scene's subject drawn on them;
// `t` from 0 to 1 moves what moves in a video.
void paintScene(QPainter& p, QSize size, Scene scene, const QString& caption, double t)
{
    const qreal w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h * 0.55);
    sky.setColorAt(0, QColor(90, 140, 200));
    sky.setColorAt(1, QColor(190, 215, 240));
    p.fillRect(QRectF(0, 0, w, h * 0.55), sky);
    p.fillRect(QRectF(0, h * 0.55, w, h * 0.45), QColor(50, 130, 60));
    for (int stripe = 0; stripe < 6; stripe += 2)
        p.fillRect(QRectF(w * stripe / 6.0, h * 0.55, w / 6.0, h * 0.45), QColor(60, 145, 70));
    // The scenes rely on this for shapes without an outline; Crest and Goal set pens of their own.
    p.setPen(Qt::NoPen);
    switch (scene) {
    case Scene::TeamPhoto:
        for (int i = 0; i < 7; ++i) {
            const qreal x = w * (0.14 + i * 0.12);
            p.setBrush(kRed);
            p.drawRoundedRect(QRectF(x - 12, h * 0.45, 24, 50), 6, 6);
            p.setBrush(QColor(235, 200, 170));
            p.drawEllipse(QPointF(x, h * 0.40), 10, 10);
        }
        break;
    case Scene::Stand:
        p.setBrush(QColor(120, 120, 130));
        p.drawRect(QRectF(w * 0.1, h * 0.25, w * 0.8, h * 0.3));
        p.setBrush(QColor(70, 70, 80));
        p.drawPolygon(QPolygonF({QPointF(w * 0.05, h * 0.25), QPointF(w * 0.95, h * 0.25), QPointF(w * 0.9, h * 0.15),
                                 QPointF(w * 0.1, h * 0.15)}));
        p.setBrush(kRed.lighter(130));
        for (int row = 0; row < 3; ++row)
            p.drawRect(QRectF(w * 0.12, h * (0.29 + row * 0.085), w * 0.76, h * 0.04));
        break;
    case Scene::Crest: {
        QPainterPath shield;
        shield.moveTo(w * 0.35, h * 0.15);
        shield.lineTo(w * 0.65, h * 0.15);
        shield.lineTo(w * 0.65, h * 0.5);
        shield.quadTo(w * 0.65, h * 0.72, w * 0.5, h * 0.8);
        shield.quadTo(w * 0.35, h * 0.72, w * 0.35, h * 0.5);
        shield.closeSubpath();
        p.setBrush(kRed);
        p.setPen(QPen(QColor(240, 200, 60), 4));
        p.drawPath(shield);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(int(h * 0.18));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(w * 0.35, h * 0.2, w * 0.3, h * 0.45), Qt::AlignCenter, QStringLiteral("SR"));
        break;
    }
    case Scene::Goal: {
        p.setPen(QPen(Qt::white, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(w * 0.62, h * 0.35, w * 0.3, h * 0.25));
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        // The goal is 0.3 of the width, six gaps of 0.05, so five lines stand inside and the frame
        // itself supplies the two outer ones.
        for (int i = 1; i < 6; ++i)
            p.drawLine(QPointF(w * (0.62 + i * 0.05), h * 0.35), QPointF(w * (0.62 + i * 0.05), h * 0.6));
        // The ball's flight from the spot into the top corner.
        const QPointF ball(w * (0.15 + 0.68 * t), h * (0.8 - 0.38 * t - 0.25 * std::sin(t * 3.14159)));
        // In a 320 by 240 frame the ball starts at (48, 192), is near (157, 86) at t = 0.5 and
        // ends near (266, 101), inside the goal. The sine term lifts it in between and is almost
        // zero at both ends. A new pen is needed here because the net's faint one is still set.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(ball, 8, 8);
        break;
    }
    case Scene::Parade: {
        // Left edge of the vehicle, moving from -128 to 256 on a width of 320. Body, wheels and
        // cup are placed from this one value, so they travel together.
        const qreal x = -w * 0.4 + t * w * 1.2;
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(x, h * 0.45, w * 0.4, h * 0.2), 6, 6);
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(x + w * 0.08, h * 0.66), 10, 10);
        p.drawEllipse(QPointF(x + w * 0.32, h * 0.66), 10, 10);
        p.setBrush(QColor(240, 200, 60));
        p.drawRect(QRectF(x + w * 0.18, h * 0.33, w * 0.04, h * 0.12));
        p.drawEllipse(QRectF(x + w * 0.15, h * 0.25, w * 0.1, h * 0.1));
        break;
    }
    case Scene::Meeting:
        // An indoor scene: this covers the sky and pitch painted before the switch.
        p.fillRect(QRectF(0, 0, w, h), QColor(110, 80, 55));
        p.setBrush(QColor(70, 45, 30));
        p.drawRect(QRectF(w * 0.15, h * 0.55, w * 0.7, h * 0.1));
        for (int i = 0; i < 5; ++i) {
            p.setBrush(QColor(40, 40, 50));
            p.drawRoundedRect(QRectF(w * (0.2 + i * 0.13), h * 0.38, 26, 40), 6, 6);
            p.setBrush(QColor(235, 200, 170));
            p.drawEllipse(QPointF(w * (0.2 + i * 0.13) + 13, h * 0.34), 10, 10);
        }
        break;
    }
    p.fillRect(QRectF(0, h - 28, w, 28), QColor(0, 0, 0, 160));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(10, h - 28, w - 20, 28), Qt::AlignVCenter | Qt::AlignLeft, caption);
}

QImage picture(Scene scene, const QString& caption)
{
    // A new QImage holds undefined pixels. No fill is needed because sky and pitch together cover
    // the whole picture.
    QImage image(kMediaSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintScene(p, kMediaSize, scene, caption, 0);
    return image;
}

void writeVideo(SampleTitleWriter& w, const QString& file, Scene scene, const QString& caption, int frames)
{
    // `file` is the bare name with its type letter; the folder is added here. The lambda copies
    // scene and caption, so it doesn't depend on the caller's variables.
    writeFrameVideo(w, QStringLiteral("disc2\\history\\") + file, kMediaSize, frames,
                    [scene, caption](QPainter& p, QSize size, int index, int count) {
                        // Maps the frame number to the range 0 to 1 with both ends included: of 50
                        // frames, frame 0 gives 0 and frame 49 gives 49/49 = 1. A single frame
                        // gives 0 instead of dividing by zero.
                        paintScene(p, size, scene, caption, count > 1 ? double(index) / (count - 1) : 0);
                    });
}

void writeTables(SampleTitleWriter& w)
{
    // Plain CREATE TABLE, so running this twice on one database is an error; the statements expect
    // a fresh one.
    w.execute(QStringLiteral("CREATE TABLE history (id INTEGER, Title TEXT COLLATE NOCASE, Level INTEGER, "
                             "Url TEXT COLLATE NOCASE)"));
    w.execute(QStringLiteral("CREATE TABLE historytext (id INTEGER, pageid INTEGER, Title TEXT COLLATE NOCASE, "
                             "Text TEXT COLLATE NOCASE)"));
    w.execute(QStringLiteral("CREATE TABLE historymedia (id INTEGER, screenid INTEGER, mediaid INTEGER, "
                             "Title TEXT COLLATE NOCASE, altfilename TEXT COLLATE NOCASE, "
                             "mediatype TEXT COLLATE NOCASE, PageRelationship INTEGER)"));
    // An empty QVariant is stored as NULL. Record 4 has no row among the pages and record 5 none
    // among the media, which keeps both cases in the sample.
    const QVariantList records[] = {
        {1, QStringLiteral("Our history"), 1, QStringLiteral("www.samplerovers.example/history")},
        {2, QStringLiteral("The founding years"), 2, QVariant()},
        {3, QStringLiteral("The cup run"), 2, QVariant()},
        {4, QStringLiteral("Legends of the club"), QVariant(), QVariant()}, // no level: level 1
        {5, QStringLiteral("Riverside Park today"), 2, QVariant()},
    };
    // The INSERT names no columns, so each list must keep the order of the CREATE TABLE above.
    for (const QVariantList& record : records)
        w.execute(QStringLiteral("INSERT INTO history VALUES (?, ?, ?, ?)"), record);
    const QVariantList pages[] = {
        {1, 1, QStringLiteral("Our history"),
         QStringLiteral("Sample Rovers began as the works team of a rope factory and have played in red since their "
                        "first season.")},
        {1, 2, QStringLiteral("Our grounds"),
         QStringLiteral("Three grounds in one town: the factory field, the Meadow and today's Riverside Park.")},
        {2, 1, QStringLiteral("1887"),
         QStringLiteral("Eleven workers met in the back room of the Anchor and wrote the club's first rules.")},
        {3, 1, QStringLiteral("The road to the final"),
         QStringLiteral("Five rounds, three replays and a semi-final won in the last minute.")},
        {3, 2, QStringLiteral("The final"),
         QStringLiteral("One goal was enough: a free kick into the top corner, and the cup came home.")},
        // The ground today, in words only: no media.
        {5, 1, QStringLiteral("Riverside Park"),
         QStringLiteral("Twelve thousand seats on four stands, the river behind the north end.")},
        {5, 2, QStringLiteral("Match days"),
         QStringLiteral("The gates open ninety minutes before kick-off; the club shop stays open after the game.")},
    };
    for (const QVariantList& page : pages)
        w.execute(QStringLiteral("INSERT INTO historytext VALUES (?, ?, ?, ?)"), page);
    // The first three values make the file name with the type letter: 1, 2, 1 and p give
    // p0001201.kiv. An alternative name replaces the digits but keeps the letter, so crest.kiv
    // becomes pcrest.kiv. The last value is the page the item goes with: the winning goal belongs
    // to page 2 of record 3, the final.
    const QVariantList media[] = {
        {1, 1, 1, QStringLiteral("The first team photograph"), QVariant(), QStringLiteral("p"), 1},
        {1, 1, 2, QStringLiteral("The centenary parade"), QVariant(), QStringLiteral("v"), 1},
        {1, 1, 3, QStringLiteral("The club crest"), QStringLiteral("crest.kiv"), QStringLiteral("p"), QVariant()},
        {1, 2, 1, QStringLiteral("The old main stand"), QVariant(), QStringLiteral("p"), 2},
        {2, 1, 1, QStringLiteral("The founders' meeting"), QVariant(), QStringLiteral("p"), 1},
        {3, 1, 1, QStringLiteral("The winning goal"), QVariant(), QStringLiteral("v"), 2},
        {3, 1, 2, QStringLiteral("The trophy parade"), QVariant(), QStringLiteral("p"), 2},
        // Listed before its scan arrived: nothing to show.
        {3, 1, 3, QStringLiteral("The final's ticket"), QVariant(), QString(), 0},
        // Pictures without a page to go with.
        {4, 1, 1, QStringLiteral("The captains' photograph"), QVariant(), QStringLiteral("p"), QVariant()},
        // The video section writes this animation (history\f0004102.kiv).
        {4, 1, 2, QStringLiteral("The kick-off, animated"), QVariant(), QStringLiteral("f"), QVariant()},
    };
    for (const QVariantList& item : media)
        w.execute(QStringLiteral("INSERT INTO historymedia VALUES (?, ?, ?, ?, ?, ?, ?)"), item);
}

// Writes a file for every media row but two: the ticket, which has no type, and the animation. The
// tables aren't read here, so a new row brings no file until a call is added.
void writeMedia(SampleTitleWriter& w)
{
    w.writePicture(QStringLiteral("history\\p0001101.kiv"),
                   picture(Scene::TeamPhoto, QStringLiteral("The first team photograph")));
    writeVideo(w, QStringLiteral("v0001102.kiv"), Scene::Parade, QStringLiteral("The centenary parade"), 75);
    w.writePicture(QStringLiteral("history\\pcrest.kiv"), picture(Scene::Crest, QStringLiteral("The club crest")));
    w.writePicture(QStringLiteral("history\\p0001201.kiv"),
                   picture(Scene::Stand, QStringLiteral("The old main stand")));
    w.writePicture(QStringLiteral("history\\p0002101.kiv"),
                   picture(Scene::Meeting, QStringLiteral("The founders' meeting")));
    writeVideo(w, QStringLiteral("v0003101.kiv"), Scene::Goal, QStringLiteral("The winning goal"), 50);
    w.writePicture(QStringLiteral("history\\p0003102.kiv"),
                   picture(Scene::Parade, QStringLiteral("The trophy parade")));
    w.writePicture(QStringLiteral("history\\p0004101.kiv"),
                   picture(Scene::TeamPhoto, QStringLiteral("The captains' photograph")));
    // The dialogs section creates the same table. With IF NOT EXISTS either section may run first.
    w.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS cdlocations (path TEXT, volumelabel TEXT, message TEXT)"));
    // The path has no closing backslash: it is the beginning of names such as
    // history\v0001102.kiv. The %1 is stored as it stands.
    w.execute(QStringLiteral("INSERT INTO cdlocations (path, volumelabel, message) VALUES (?, ?, ?)"),
              {QStringLiteral("history\\v"), QStringLiteral("ROVERS_DISC2"),
               QStringLiteral("Please insert the %1 disc 2 for the club's films and click OK.")});
}

const SampleSection::Registration contentData{QStringLiteral("content data"), [](SampleTitleWriter& w) {
                                                  writeTables(w);
                                                  writeMedia(w);
                                              }};

} // namespace
} // namespace kiv::sample
