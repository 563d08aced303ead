// The zoom screen's skin: the video console's background with a frame
// around the screen, round transport buttons with drawn symbols (play, stop
// and pause lit when they show the video's state), arrows beside the screen
// with their no-entry signs, the cover that hides the transport for
// pictures, the print button, and the picture shown for an item without
// media; the buttons' sounds, the media count text, and two ambience loops
// that follow a zoomed video: a cheering crowd while it plays, a murmur
// while it rests.
#include "generator/SampleTitleWriter.h"
#include "generator/WaveWriter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kiv::sample {
namespace {

const QColor kConsole(35, 45, 70);
const QColor kRed(150, 20, 30);
const QColor kLit(255, 190, 40);
const QSize kWindow(576, 496);
const QSize kButton(57, 57);
const QSize kDisc(50, 50); // the round face inside a button's picture
const QSize kArrow(38, 60);
const QRect kScreen(44, 39, 485, 365);
constexpr int kRate = 22050;

enum class Symbol { FullScreen, Play, Stop, Pause, Back, Forward, Close, Print };

QFont bold(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

QImage console()
{
    QImage image = SampleTitleWriter::console(kWindow, kScreen, QStringLiteral("SAMPLE ROVERS"), kConsole);
    // The tray under the buttons.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kConsole.lighter(170), 1));
    p.setBrush(kConsole.darker(180));
    p.drawRoundedRect(QRectF(10, 416, 556, 72), 14, 14);
    return image;
}

// A drawn symbol centred on (0, 0), about 24 pixels across.
void drawSymbol(QPainter& p, Symbol symbol, QColor ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // x is the left edge whichever way the triangle points; only tip and base change places. For
    // Play, (-6, 16, true) puts the base at -6 and the tip at 10, which brings the centre of mass
    // close to 0.
    const auto triangle = [&p](qreal x, qreal width, bool right) {
        const qreal tip = right ? x + width : x;
        const qreal base = right ? x : x + width;
        p.drawPolygon(QPolygonF({{base, -10}, {tip, 0}, {base, 10}}));
    };
    switch (symbol) {
    case Symbol::Play: triangle(-6, 16, true); break;
    case Symbol::Stop: p.drawRect(QRectF(-9, -9, 18, 18)); break;
    case Symbol::Pause:
        p.drawRect(QRectF(-9, -10, 6, 20));
        p.drawRect(QRectF(3, -10, 6, 20));
        break;
    case Symbol::Back:
        triangle(-12, 12, false);
        triangle(0, 12, false);
        break;
    case Symbol::Forward:
        triangle(-12, 12, true);
        triangle(0, 12, true);
        break;
    case Symbol::Close:
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-8, -8), QPointF(8, 8));
        p.drawLine(QPointF(-8, 8), QPointF(8, -8));
        break;
    case Symbol::FullScreen:
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        for (const QPointF& corner : {QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)})
            p.drawPolyline(QPolygonF({{corner.x() * 11, corner.y() * 4},
                                      {corner.x() * 11, corner.y() * 11},
                                      {corner.x() * 4, corner.y() * 11}}));
        break;
    case Symbol::Print:
        // A printer: the paper going in, the body, the printed sheet.
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-7, -12, 14, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(-13, -4, 26, 11), 2, 2);
        // These dark greens derive from the tint writeSkin passes for the print button, so they
        // look like gaps in the ink; a new tint there needs the same change here.
        p.setBrush(QColor(30, 110, 60).darker(160));
        p.drawEllipse(QPointF(8, 0), 1.5, 1.5);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(30, 110, 60).darker(130));
        p.drawRect(QRectF(-7, 4, 14, 9));
        p.drawLine(QPointF(-4, 8), QPointF(4, 8));
        p.drawLine(QPointF(-4, 11), QPointF(2, 11));
        break;
    }
}

// A round button on the console at `at`, its face `shift` pixels right of
// the picture's middle; `lit` draws its symbol in amber (the state buttons'
// "down" pictures show the video's state).
QImage roundButton(const QImage& background, QPoint at, Symbol symbol, bool pressed, bool lit, QColor tint = kRed,
                   qreal shift = 0)
{
    QImage image = background.copy(QRect(at, kButton));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(
        QPointF((kButton.width() - kDisc.width()) / 2.0 + shift, (kButton.height() - kDisc.height()) / 2.0), kDisc);
    QPainterPath round;
    round.addEllipse(face.adjusted(1, 1, -1, -1));
    p.setClipPath(round);
    p.drawImage(face.topLeft(), SampleTitleWriter::buttonFace(kDisc, QString(), pressed, tint));
    p.setClipping(false);
    p.translate(face.center() + QPointF(pressed ? 1 : 0, pressed ? 1 : 0));
    drawSymbol(p, symbol, lit ? kLit : Qt::white);
    return image;
}

QImage arrow(const QImage& background, QPoint at, bool right, bool pressed)
{
    // Starting from the console's own pixels at that spot lets the rounded corners blend in, so
    // `at` must be the place where the arrow lies on the console.
    QImage image = background.copy(QRect(at, kArrow));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pressed ? kRed.lighter(130) : Qt::white, 2));
    p.setBrush(pressed ? kRed.darker(180) : kRed);
    p.drawRoundedRect(QRectF(2, 2, kArrow.width() - 4, kArrow.height() - 4), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal x = kArrow.width() / 2.0 + (pressed ? 1 : 0);
    const qreal y = kArrow.height() / 2.0 + (pressed ? 1 : 0);
    // d mirrors the triangle about x. With x at 19, the right arrow runs from 13 to its tip at 27
    // and the left one from 25 to 11.
    const qreal d = right ? 1 : -1;
    p.drawPolygon(QPolygonF({{x - 6 * d, y - 12}, {x + 8 * d, y}, {x - 6 * d, y + 12}}));
    return image;
}

// The sign on an arrow that leads nowhere: a red disc with a white bar.
QImage noEntry(const QImage& background, QPoint at)
{
    // Two pixels smaller each way than kArrow. The disc and the bar both centre on (18, 29), the
    // middle of this size, so a new size means new coordinates below.
    const QSize size(36, 58);
    QImage image = background.copy(QRect(at, size));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(210, 20, 20));
    p.drawEllipse(QRectF(2, 13, 32, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 26, 20, 6));
    return image;
}

// The plate over the transport buttons while a picture is shown.
QImage cover(const QImage& background)
{
    // The plate reaches from x 15 to 455: it hides the six buttons up to Forward, which ends at
    // 439, and leaves Close at 486 uncovered.
    const QRect place(15, 422, 440, 64);
    QImage image = background.copy(place);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kConsole.lighter(200), 1.5));
    QLinearGradient fill(0, 0, 0, place.height());
    fill.setColorAt(0, kConsole.lighter(120));
    fill.setColorAt(1, kConsole.darker(160));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, place.width() - 4, place.height() - 4), 12, 12);
    p.setFont(bold(14));
    p.setPen(QColor(255, 255, 255, 140));
    // The text area starts at 90 to keep clear of the print button, which writeSkin places 14
    // pixels into the plate and which ends at 71.
    p.drawText(QRect(90, 0, place.width() - 100, place.height()), Qt::AlignCenter, QStringLiteral("PICTURE"));
    return image;
}

// What a screen shows for an item without media.
QImage noMedia()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 240);
    fill.setColorAt(0, QColor(40, 40, 50));
    fill.setColorAt(1, QColor(15, 15, 20));
    p.fillRect(image.rect(), fill);
    p.setPen(QPen(QColor(255, 255, 255, 60), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(40, 40, 240, 160), 12, 12);
    p.setFont(bold(18));
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("No picture yet"));
    return image;
}

void writeSkin(SampleTitleWriter& w)
{
    const QImage background = console();
    w.writePicture(QStringLiteral("data3\\ax_console_1_video.kiv"), background);
    // The window places the transport's pictures unevenly (62, 64, 60 and 68
    // pixels apart): their faces are shifted within them to lie evenly, 63.2
    // pixels apart.
    const struct {
        const char* file;
        QPoint at;
        Symbol symbol;
        bool showsState;
        qreal shift;
    } buttons[] = {
        {"c1_b1", {26, 423}, Symbol::FullScreen, false, 0}, {"c1_b2", {128, 422}, Symbol::Play, true, -0.8},
        {"c1_b3", {190, 422}, Symbol::Stop, true, 0.4},     {"c1_b4", {254, 422}, Symbol::Pause, true, -0.4},
        {"c1_b5", {314, 422}, Symbol::Back, false, 2.8},    {"c1_b6", {382, 422}, Symbol::Forward, false, -2.0},
        {"c1_b7", {486, 422}, Symbol::Close, false, 0},
    };
    for (const auto& b : buttons) {
        const QString stem = QStringLiteral("data3\\b\\") + QLatin1String(b.file);
        w.writePicture(stem + QStringLiteral("_up.kiv"),
                       roundButton(background, b.at, b.symbol, false, false, kRed, b.shift));
        w.writePicture(stem + QStringLiteral("_down.kiv"),
                       roundButton(background, b.at, b.symbol, !b.showsState, b.showsState, kRed, b.shift));
    }
    for (const bool right : {false, true}) {
        const QPoint at = right ? QPoint(534, 300) : QPoint(3, 300);
        const QString stem = right ? QStringLiteral("data3\\b\\c1_b9") : QStringLiteral("data3\\b\\c1_b8");
        w.writePicture(stem + QStringLiteral("_up.kiv"), arrow(background, at, right, false));
        w.writePicture(stem + QStringLiteral("_down.kiv"), arrow(background, at, right, true));
    }
    w.writePicture(QStringLiteral("data3\\b\\ax_b_media_left_stop.kiv"), noEntry(background, {3, 301}));
    w.writePicture(QStringLiteral("data3\\b\\ax_b_media_right_stop.kiv"), noEntry(background, {535, 301}));
    const QImage plate = cover(background);
    w.writePicture(QStringLiteral("data3\\b\\b_covers.kiv"), plate);
    // The print button lies on the cover.
    QImage onCover(kWindow, QImage::Format_RGB32);
    QPainter(&onCover).drawImage(15, 422, plate);
    for (const bool pressed : {false, true})
        w.writePicture(pressed ? QStringLiteral("data3\\b\\print_down.kiv") : QStringLiteral("data3\\b\\print_up.kiv"),
                       roundButton(onCover, {29, 426}, Symbol::Print, pressed, false, QColor(30, 110, 60)));
    w.writePicture(QStringLiteral("data3\\pnull.kiv"), noMedia());
}

// Joins one note per frequency with no gap; `seconds` is the length of each note, so three
// frequencies at 0.04 ask for 0.12 seconds in all.
std::vector<qint16> blip(std::initializer_list<double> frequencies, double seconds)
{
    std::vector<qint16> all;
    for (double frequency : frequencies) {
        const std::vector<qint16> note = tone(frequency, seconds, 0.35, 1, kRate);
        all.insert(all.end(), note.begin(), note.end());
    }
    return all;
}

// Filtered noise: a crowd, cheering in waves (`cheer`) or murmuring. A
// fixed seed keeps the title the same on each run; the loop's ends meet.
std::vector<qint16> crowd(double seconds, bool cheer)
{
    quint32 seed = cheer ? 777 : 4242;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits give a value from 0 up to but not including 1, stretched here to the
        // range from -1 to 1. The low 8 bits are dropped because in such a generator they repeat
        // after short periods.
        return double(seed >> 8) / double(1 << 24) * 2 - 1;
    };
    const int frames = int(seconds * kRate);
    std::vector<qint16> samples;
    double level = 0;
    for (int i = 0; i < frames; ++i) {
        // A low-pass filter: the two weights add up to 1, so level stays within -1 to 1. The
        // murmur keeps 0.985 of the old level against 0.9 for the cheer, which takes away more of
        // the high tones.
        level = level * (cheer ? 0.9 : 0.985) + next() * (cheer ? 0.1 : 0.015);
        const double phase = 2 * 3.14159265 * i / frames;
        // The swell goes through whole periods over the loop, so its last value leads back to its
        // first: the cheer rises twice between 0.1 and 1, the murmur once between 0.4 and 1.
        const double swell = cheer ? 0.55 + 0.45 * std::sin(phase * 2) : 0.7 + 0.3 * std::sin(phase);
        // The gains make up for what the filter takes away. Clamping comes before the scaling, so
        // a sample never passes 16000 either way and the cast to qint16 cannot overflow.
        samples.push_back(qint16(std::lround(qBound(-1.0, level * (cheer ? 2.5 : 6) * swell, 1.0) * 16000)));
    }
    return samples;
}

void writeSounds(SampleTitleWriter& w)
{
    const std::pair<const char*, std::vector<qint16>> clicks[] = {
        {"g1_s10", blip({600, 900}, 0.05)},
        {"g1_s12", blip({740, 620}, 0.05)},
        {"g1_s13", blip({620, 740}, 0.05)},
        {"SC1_s02", blip({500, 500, 800}, 0.04)},
    };
    for (const auto& [name, samples] : clicks)
        w.writeFile(QStringLiteral("sound\\fx\\%1.kiv").arg(QLatin1String(name)), waveFile(samples, 1, kRate));
    w.writeFile(QStringLiteral("sound\\ambience\\zoom_cheer.kiv"), waveFile(crowd(3.0, true), 1, kRate));
    w.writeFile(QStringLiteral("sound\\ambience\\zoom_murmur.kiv"), waveFile(crowd(3.0, false), 1, kRate));
}

// The pictures and sounds are made only when the lambda runs, not when this object is constructed
// at program start.
const SampleSection::Registration zoom{QStringLiteral("zoom"), [](SampleTitleWriter& w) {
                                           writeSkin(w);
                                           writeSounds(w);
                                           w.addText(QStringLiteral("ax_type3_pages_media"),
                                                     QStringLiteral("%1 of %2"));
                                       }};

} // namespace
} // namespace kiv::sample
