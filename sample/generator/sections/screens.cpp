// The title's own screens: the start screen's background and its skinned
// buttons, one to each screen, the back button every other screen has, and
// the headings of the screens.
#include "generator/SampleTitleWriter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kiv::sample {
namespace {

const QColor kRed(150, 20, 30);
const QColor kGold(230, 170, 40);
const QSize kScreen(900, 640);
const QColor kScreenColour(24, 24, 28); // the other screens' plain background
const QSize kStartButton(240, 52);
const QSize kRoundButton(57, 57);

// The start screen's buttons, top to bottom, as the form places them.
struct StartButton {
    const char* screen;
    const char* label;
    const char* heading;
};
const StartButton kStartButtons[] = {
    {"content", "THE CLUB'S HISTORY", "The club's history, record by record"},
    {"films", "THE FILM ROOM", "The film room: the intro, the goals and the kick-off"},
    {"tour", "STADIUM TOUR", "A walk round Ropewalk Park"},
    {"games", "GAMES", "Games for every Rovers fan"},
    {"printroom", "THE PRINT ROOM", "The print room: calendars, cards, posters and fixtures"},
    {"messages", "MESSAGES", "Messages from the club and its sponsor"},
    {"sound", "SOUND", "Sound: music, crowd and effects"},
};
const QPoint kFirstButton(620, 72);
constexpr int kButtonStep = 72;
const QPoint kMembersButton(40, 476);

// The floodlit pitch of Ropewalk Park under a night sky, the club's crest
// and a dark panel behind the start screen's texts.
QImage startBackground()
{
    QImage image(kScreen, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kScreen.height());
    sky.setColorAt(0, QColor(10, 14, 40));
    sky.setColorAt(0.55, QColor(40, 30, 60));
    sky.setColorAt(0.56, QColor(20, 90, 40));
    sky.setColorAt(1, QColor(10, 60, 25));
    p.fillRect(image.rect(), sky);
    // Floodlights and their beams.
    for (const int x : {90, 810}) {
        QRadialGradient glow(QPointF(x, 40), 260);
        glow.setColorAt(0, QColor(255, 250, 220, 150));
        glow.setColorAt(1, QColor(255, 250, 220, 0));
        p.setBrush(glow);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, 40), 260, 260);
        p.setPen(QPen(QColor(140, 140, 150), 5));
        p.drawLine(x, 40, x, 352);
        p.fillRect(QRect(x - 24, 26, 48, 26), QColor(255, 252, 230));
    }
    // The pitch in perspective, its stripes and lines.
    const qreal top = kScreen.height() * 0.56;
    for (int stripe = 0; stripe < 8; ++stripe) {
        if (stripe % 2)
            continue;
        const qreal y0 = top + (kScreen.height() - top) * std::pow(stripe / 8.0, 1.4);
        const qreal y1 = top + (kScreen.height() - top) * std::pow((stripe + 1) / 8.0, 1.4);
        p.fillRect(QRectF(0, y0, kScreen.width(), y1 - y0), QColor(255, 255, 255, 14));
    }
    p.setPen(QPen(QColor(255, 255, 255, 150), 3));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(0, top + 14), QPointF(kScreen.width(), top + 14));
    p.drawEllipse(QPointF(450, top + 120), 220, 70);
    p.drawLine(QPointF(450, top + 14), QPointF(450, kScreen.height()));
    // A panel behind the texts and the buttons.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(QRectF(24, 24, 560, 260), 18, 18);
    p.drawRoundedRect(QRectF(600, 52, 280, kButtonStep * 7 + 10), 18, 18);
    p.drawRoundedRect(QRectF(24, 440, 560, 176), 18, 18);
    // The crest: a shield in red and black with the club's initials.
    QPainterPath shield;
    const QRectF crest(470, 120, 96, 116);
    shield.moveTo(crest.topLeft());
    shield.lineTo(crest.topRight());
    shield.lineTo(crest.right(), crest.top() + crest.height() * 0.55);
    shield.quadTo(crest.right(), crest.bottom() - 10, crest.center().x(), crest.bottom());
    shield.quadTo(crest.left(), crest.bottom() - 10, crest.left(), crest.top() + crest.height() * 0.55);
    shield.closeSubpath();
    p.fillPath(shield, kRed);
    p.save();
    p.setClipPath(shield);
    for (int band = 0; band < 4; ++band)
        p.fillRect(QRectF(crest.left() + band * 24 + 12, crest.top(), 12, crest.height()), Qt::black);
    p.restore();
    p.setPen(QPen(kGold, 4));
    p.drawPath(shield);
    p.setFont(SampleTitleWriter::bold(34));
    p.setPen(Qt::white);
    p.drawText(crest.adjusted(0, -10, 0, 0), Qt::AlignCenter, QStringLiteral("SR"));
    return image;
}

// A plain screen's back button, on the colour of the screen under it.
void writeBackButton(SampleTitleWriter& w)
{
    QImage under(kRoundButton, QImage::Format_RGB32);
    under.fill(kScreenColour);
    for (const bool pressed : {false, true}) {
        w.writePicture(
            QStringLiteral("data3\\b\\back_%1.kiv").arg(pressed ? "down" : "up"),
            SampleTitleWriter::roundButtonOn(under, {}, kRoundButton, QStringLiteral("BACK"), pressed, kRed));
    }
}

// The members' button of the start screen: locked, it flashes no entry.
void writeMembersButton(SampleTitleWriter& w, const QImage& background)
{
    const std::tuple<const char*, const char*, bool, QColor> faces[] = {
        {"up", "CLUB", false, kRed},
        {"down", "CLUB", true, kRed},
        {"no_entry", "NO", false, QColor(200, 20, 28)},
    };
    for (const auto& [state, label, pressed, tint] : faces) {
        w.writePicture(QStringLiteral("data3\\b\\members_%1.kiv").arg(QLatin1String(state)),
                       SampleTitleWriter::roundButtonOn(background, kMembersButton, kRoundButton, QLatin1String(label),
                                                        pressed, tint));
    }
}

const SampleSection::Registration screens{
    QStringLiteral("screens"), [](SampleTitleWriter& w) {
        const QImage background = startBackground();
        w.writePicture(QStringLiteral("data3\\start_background.kiv"), background);
        QPoint at = kFirstButton;
        for (const StartButton& button : kStartButtons) {
            const QString screen = QLatin1String(button.screen);
            for (const bool pressed : {false, true}) {
                w.writePicture(QStringLiteral("data3\\b\\start_%1_%2.kiv").arg(screen, pressed ? "down" : "up"),
                               SampleTitleWriter::roundButtonOn(background, at, kStartButton,
                                                                QLatin1String(button.label), pressed, kRed));
            }
            w.addText(QStringLiteral("screen_") + screen, QString::fromUtf8(button.heading));
            at.ry() += kButtonStep;
        }
        writeBackButton(w);
        writeMembersButton(w, background);
        w.addText(QStringLiteral("screen_start_members"),
                  QStringLiteral("The members' area opens with the next season's pass."));
    }};

} // namespace
} // namespace kiv::sample
