// The games: the skins of the games console and the picture gallery, quiz
// questions on three levels, the players of both guess-who games with
// drawn portraits, the puzzle picture, gallery pictures of different
// proportions, and the games' texts and sounds. Skins are PNG; the
// pictures that stand for photographs are JPEG, as a title's photographs
// would be.
#include "generator/SampleTitleWriter.h"
#include "generator/WaveWriter.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

namespace kiv::sample {
namespace {

const QColor kGreen(20, 110, 50); // the games console
const QColor kBlue(30, 60, 140);  // the gallery
const QColor kRed(150, 20, 30);   // the club's colour
const QSize kWindow(576, 496);
constexpr int kRate = 22050;

// A window background of the games: a rounded plate with a frame and the
// window's name centred at the top, where no control of the games lies.
QImage console(const QString& caption, QColor tint)
{
    QImage image(kWindow, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(1, 1, kWindow.width() - 2, kWindow.height() - 2), 24, 24);
    QLinearGradient fill(0, 0, 0, kWindow.height());
    fill.setColorAt(0, tint.lighter(120));
    fill.setColorAt(1, tint.darker(300));
    p.fillPath(plate, fill);
    // Faint pitch stripes.
    p.setClipPath(plate);
    for (int x = 0; x < kWindow.width(); x += 64)
        p.fillRect(QRect(x, 0, 32, kWindow.height()), QColor(255, 255, 255, 10));
    p.setClipping(false);
    p.setPen(QPen(tint.lighter(170), 3));
    p.drawPath(plate);
    p.setFont(SampleTitleWriter::bold(15));
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(QRect(0, 8, kWindow.width(), 24), Qt::AlignCenter, caption);
    return image;
}

void buttonPair(SampleTitleWriter& w, const QImage& background, const QString& file, QPoint at, QSize size,
                const QString& label, QColor tint)
{
    for (bool pressed : {false, true})
        w.writePicture(QStringLiteral("data3\\b\\") + file +
                           (pressed ? QStringLiteral("_down.kiv") : QStringLiteral("_up.kiv")),
                       SampleTitleWriter::roundButtonOn(background, at, size, label, pressed, tint));
}

void writeSkins(SampleTitleWriter& w)
{
    QImage games = console(QStringLiteral("Sample Rovers games room"), kGreen);
    w.writePicture(QStringLiteral("data3\\ax_console_7_games.kiv"), games);
    buttonPair(w, games, QStringLiteral("c7_b1"), {486, 421}, {63, 64}, QStringLiteral("X"), kRed);

    QImage pictures = console(QStringLiteral("Sample Rovers picture gallery"), kBlue);
    {
        QPainter p(&pictures);
        p.setPen(QPen(kBlue.lighter(180), 2));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(41, 36, 491, 371)); // around the picture area
    }
    w.writePicture(QStringLiteral("data3\\ax_console_2_pics.kiv"), pictures);
    buttonPair(w, pictures, QStringLiteral("c2_b4"), {129, 422}, {63, 63}, QStringLiteral("<"), kRed);
    buttonPair(w, pictures, QStringLiteral("c2_b5"), {379, 421}, {63, 63}, QStringLiteral(">"), kRed);
    buttonPair(w, pictures, QStringLiteral("c2_b3"), {486, 422}, {63, 63}, QStringLiteral("X"), kRed);
}

void writeQuiz(SampleTitleWriter& w)
{
    w.db().execute(QStringLiteral("CREATE TABLE quiz (quizlevel INTEGER, questionid INTEGER, question TEXT COLLATE "
                                  "NOCASE, \"Right\" TEXT COLLATE NOCASE, wrong1 TEXT COLLATE NOCASE, wrong2 TEXT "
                                  "COLLATE NOCASE)"));
    const struct {
        int level;
        const char* question;
        const char* right;
        const char* wrong1;
        const char* wrong2;
    } questions[] = {
        {1, "How many players does a team have on the pitch?", "Eleven", "Nine", "Twelve"},
        {1, "How long does a football match last, without extra time?", "90 minutes", "60 minutes", "120 minutes"},
        {1, "Which card sends a player off?", "The red card", "The yellow card", "The green card"},
        {2, "In which year did Sample Rovers win their first cup?", "1923", "1954", "1987"},
        {2, "What is the name of the Sample Rovers ground?", "Rovers Park", "Mill Lane", "The Old Quarry"},
        {3, "Who scored the winning goal in the 1999 cup final?", "Sam Striker", "Ben Keeper", "Tom Winger"},
    };
    int id = 0;
    for (const auto& q : questions)
        w.db().execute(QStringLiteral("INSERT INTO quiz VALUES (?, ?, ?, ?, ?, ?)"),
                       {q.level, ++id, QLatin1String(q.question), QLatin1String(q.right), QLatin1String(q.wrong1),
                        QLatin1String(q.wrong2)});
    w.addText(QStringLiteral("ax_frmQuiz_levels"), QStringLiteral("Level"));
    w.addText(QStringLiteral("ax_frmQuiz_reset"), QStringLiteral("Reset my scores"));
    w.addText(QStringLiteral("ax_frmQuiz_selectlevel"),
              QStringLiteral("Choose a level from the list to start the quiz."));
    w.addText(QStringLiteral("ax_frmQuiz_level"), QStringLiteral("Playing level:"));
    w.addText(QStringLiteral("ax_frmQuiz_highest_level"), QStringLiteral("Levels completed:"));
    w.addText(QStringLiteral("ax_frmQuiz_rightsofarcurrent"), QStringLiteral("This time: %1 right, %2 wrong%3"));
    w.addText(QStringLiteral("ax_frmQuiz_rightsofar"), QStringLiteral("All time: %1 right, %2 wrong%3"));
    w.addText(QStringLiteral("ax_frmQuiz_nolevel"), QStringLiteral("Complete the levels before this one first."));
    w.addText(QStringLiteral("ax_frmQuiz_changelevel"), QStringLiteral("Stop this level and start another?"));
    w.addText(QStringLiteral("ax_frmQuiz_wrong"),
              QStringLiteral("Sorry, that is the wrong answer. Try the level again!"));
    w.addText(QStringLiteral("ax_frmQuiz_finished"), QStringLiteral("Well done! The next level is open."));
    w.addText(QStringLiteral("ax_frmQuiz_congrats"),
              QStringLiteral("Congratulations! You have completed every level of the Sample Rovers quiz."));
    w.addText(QStringLiteral("ax_frmQuiz_zero"), QStringLiteral("Reset your scores and start again from level 1?"));
}

struct Player {
    int id;
    const char* name;
    int number;
    int pictures;
    QColor skin;
    QColor hair;
};

const Player kPlayers[] = {
    {1, "Sam Striker", 9, 2, QColor(241, 194, 160), QColor(90, 50, 20)},
    {2, "Ben Keeper", 1, 1, QColor(198, 134, 96), QColor(20, 20, 20)},
    {3, "Tom Winger", 7, 2, QColor(250, 215, 185), QColor(220, 180, 60)},
    {4, "Alf Back", 2, 1, QColor(141, 85, 56), QColor(30, 20, 10)},
    {5, "Max Midfield", 8, 1, QColor(236, 188, 150), QColor(170, 60, 20)},
    {6, "Joe Sweeper", 5, 1, QColor(224, 172, 130), QColor(120, 120, 120)},
};

// A drawn portrait: head and hair over the shirt with the player's number;
// picture 2 shows the away kit and a stand behind.
QImage portrait(const Player& player, int picture)
{
    const QSize size(240, 180);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, picture == 1 ? QColor(120, 170, 230) : QColor(90, 90, 110));
    sky.setColorAt(1, picture == 1 ? QColor(40, 130, 60) : QColor(40, 40, 50));
    p.fillRect(image.rect(), sky);
    if (picture == 2) {
        for (int row = 0; row < 5; ++row)
            for (int seat = 0; seat < 24; ++seat)
                p.fillRect(QRect(seat * 10 + (row % 2) * 5, 10 + row * 14, 6, 8),
                           QColor::fromHsv((seat * 37) % 360, 90, 160));
    }
    const QColor shirt = picture == 1 ? kRed : QColor(240, 240, 240);
    QPainterPath body;
    body.addRoundedRect(QRectF(50, 120, 140, 90), 40, 40);
    p.fillPath(body, shirt);
    p.setPen(picture == 1 ? Qt::white : kRed);
    p.setFont(SampleTitleWriter::bold(30));
    p.drawText(QRect(50, 126, 140, 40), Qt::AlignCenter, QString::number(player.number));
    p.setPen(Qt::NoPen);
    p.setBrush(player.skin);
    p.drawRect(QRectF(108, 100, 24, 24)); // neck
    p.drawEllipse(QRectF(80, 32, 80, 90));
    p.setBrush(player.hair);
    QPainterPath hair;
    hair.moveTo(80, 70);
    hair.cubicTo(78, 20, 162, 20, 160, 70);
    hair.cubicTo(150, 45, 90, 45, 80, 70);
    p.drawPath(hair);
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QRectF(100, 70, 8, 6));
    p.drawEllipse(QRectF(132, 70, 8, 6));
    p.setPen(QPen(QColor(120, 50, 50), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(105, 85, 30, 20), 200 * 16, 140 * 16);
    return image;
}

void writeGuessWho(SampleTitleWriter& w)
{
    w.db().execute(QStringLiteral("CREATE TABLE person (id INTEGER, title TEXT COLLATE NOCASE, imagecount INTEGER)"));
    w.db().execute(QStringLiteral("CREATE TABLE \"2\" (id INTEGER, Title TEXT COLLATE NOCASE)"));
    w.db().execute(QStringLiteral("CREATE TABLE \"2media\" (id INTEGER, mediatype TEXT COLLATE NOCASE, screenid "
                                  "INTEGER, mediaid INTEGER)"));
    for (const Player& player : kPlayers) {
        const QString name = QLatin1String(player.name);
        const QString id = QStringLiteral("%1").arg(player.id, 4, 10, QLatin1Char('0'));
        w.db().execute(QStringLiteral("INSERT INTO person VALUES (?, ?, ?)"), {player.id, name, player.pictures});
        for (int k = 1; k <= player.pictures; ++k)
            w.writeFile(QStringLiteral("ts\\p") + id + QStringLiteral("1%1.kiv").arg(k, 2, 10, QLatin1Char('0')),
                        SampleTitleWriter::jpeg(portrait(player, k)));
        // The junior game: one picture each, in its own folder as JPEG.
        w.db().execute(QStringLiteral("INSERT INTO \"2\" VALUES (?, ?)"), {player.id, name});
        w.db().execute(QStringLiteral("INSERT INTO \"2media\" VALUES (?, 'p', 1, 1)"), {player.id});
        w.writeFile(QStringLiteral("2\\p") + id + QStringLiteral("101.jpg"),
                    SampleTitleWriter::jpeg(portrait(player, 1)));
    }
    w.addText(QStringLiteral("ax_frmGuessWho_score"), QStringLiteral("Score:"));
    w.addText(QStringLiteral("ax_frmGuessWho_round"), QStringLiteral("Picture"));
    w.addText(QStringLiteral("ax_frmGuessWho_points"), QStringLiteral("points"));
    w.addText(QStringLiteral("ax_frmGuessWho_hiscore"), QStringLiteral("Best:"));
    w.addText(QStringLiteral("ax_frmGuessWho_start"),
              QStringLiteral("Who is hiding behind the black circle? Double-click the player's name. "
                             "The sooner you guess, the more points you score!"));
    w.addText(QStringLiteral("ax_frmGuessWho_wrong"), QStringLiteral("Wrong player! Play again? Your score:"));
    w.addText(QStringLiteral("ax_frmGuessWho_wronghiscore"),
              QStringLiteral("Wrong player, but a new best score! Play again? Your score:"));
    w.addText(QStringLiteral("ax_frmGuessWho_finished"),
              QStringLiteral("You named every player! Play again? Your score:"));
    w.addText(QStringLiteral("ax_frmGuessWho_finishedhiscore"),
              QStringLiteral("You named every player, a new best score! Play again? Your score:"));
    w.addText(QStringLiteral("ax_frmGuessWho_outoftime"), QStringLiteral("Out of time! Play again?"));
    w.addText(QStringLiteral("ax_frmGuessWho_nocd"),
              QStringLiteral("The player pictures are missing. Please insert the Sample Rovers disc."));
}

// The ground on match day: sky, stands, the striped pitch, a goal and the
// ball, with a banner; every part of it different, so that each piece of
// the puzzle can be placed.
QImage stadium(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    QLinearGradient sky(0, 0, 0, h * 0.35);
    sky.setColorAt(0, QColor(70, 130, 220));
    sky.setColorAt(1, QColor(190, 220, 250));
    p.fillRect(QRectF(0, 0, w, h * 0.35), sky);
    p.setBrush(QColor(255, 230, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(w * 0.85, h * 0.1), h * 0.06, h * 0.06);
    // Stands with a crowd of coloured dots.
    p.fillRect(QRectF(0, h * 0.18, w, h * 0.22), QColor(60, 60, 70));
    for (int row = 0; row < 8; ++row) {
        for (int seat = 0; seat < int(w / 9); ++seat)
            p.fillRect(QRectF(seat * 9 + (row % 2) * 4, h * 0.19 + row * h * 0.025, 5, 5),
                       QColor::fromHsv((seat * 53 + row * 17) % 360, row % 3 == 0 ? 200 : 60, 200));
    }
    p.fillRect(QRectF(w * 0.1, h * 0.36, w * 0.8, h * 0.06), kRed);
    p.setPen(Qt::white);
    p.setFont(SampleTitleWriter::bold(int(h * 0.045)));
    p.drawText(QRectF(w * 0.1, h * 0.36, w * 0.8, h * 0.06), Qt::AlignCenter, QStringLiteral("SAMPLE ROVERS"));
    // The pitch.
    for (int stripe = 0; stripe < 8; ++stripe)
        p.fillRect(QRectF(0, h * 0.42 + stripe * h * 0.0725, w, h * 0.0725),
                   stripe % 2 ? QColor(40, 140, 60) : QColor(50, 160, 70));
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(w * 0.5, h * 0.8), w * 0.18, h * 0.09);
    p.drawLine(QPointF(0, h * 0.8), QPointF(w, h * 0.8));
    p.drawRect(QRectF(w * 0.3, h * 0.44, w * 0.4, h * 0.12));
    // The goal, with its net.
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    for (int i = 0; i <= 10; ++i) {
        p.drawLine(QPointF(w * 0.38 + i * w * 0.024, h * 0.43), QPointF(w * 0.38 + i * w * 0.024, h * 0.5));
        if (i <= 4)
            p.drawLine(QPointF(w * 0.38, h * 0.43 + i * h * 0.0175), QPointF(w * 0.62, h * 0.43 + i * h * 0.0175));
    }
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(QPointF(w * 0.38, h * 0.5), QPointF(w * 0.38, h * 0.43));
    p.drawLine(QPointF(w * 0.38, h * 0.43), QPointF(w * 0.62, h * 0.43));
    p.drawLine(QPointF(w * 0.62, h * 0.43), QPointF(w * 0.62, h * 0.5));
    // The ball.
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    const QPointF ball(w * 0.7, h * 0.88);
    p.drawEllipse(ball, h * 0.045, h * 0.045);
    p.setBrush(Qt::black);
    p.drawEllipse(ball, h * 0.015, h * 0.015);
    return image;
}

// The club's crest.
QImage crest(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(235, 235, 225));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    QPainterPath shield;
    shield.moveTo(w * 0.2, h * 0.15);
    shield.lineTo(w * 0.8, h * 0.15);
    shield.lineTo(w * 0.8, h * 0.55);
    shield.cubicTo(w * 0.8, h * 0.75, w * 0.6, h * 0.85, w * 0.5, h * 0.9);
    shield.cubicTo(w * 0.4, h * 0.85, w * 0.2, h * 0.75, w * 0.2, h * 0.55);
    shield.closeSubpath();
    p.fillPath(shield, kRed);
    p.setPen(QPen(QColor(230, 190, 60), 6));
    p.drawPath(shield);
    p.setPen(Qt::white);
    p.setFont(SampleTitleWriter::bold(int(h * 0.16)));
    p.drawText(QRectF(w * 0.2, h * 0.25, w * 0.6, h * 0.3), Qt::AlignCenter, QStringLiteral("SR"));
    p.setFont(SampleTitleWriter::bold(int(h * 0.06)));
    p.drawText(QRectF(w * 0.2, h * 0.55, w * 0.6, h * 0.1), Qt::AlignCenter, QStringLiteral("EST. 1889"));
    return image;
}

// The team lined up in two rows.
QImage teamPhoto(QSize size)
{
    QImage image = stadium(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    for (int i = 0; i < 11; ++i) {
        const bool back = i < 6;
        const double x = back ? w * (0.12 + i * 0.15) : w * (0.2 + (i - 6) * 0.15);
        const double y = back ? h * 0.5 : h * 0.65;
        const Player& look = kPlayers[i % 6];
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(x - w * 0.05, y + h * 0.07, w * 0.1, h * 0.16), 10, 10);
        p.setBrush(look.skin);
        p.drawEllipse(QPointF(x, y + h * 0.04), w * 0.03, h * 0.045);
        p.setBrush(look.hair);
        p.drawChord(QRectF(x - w * 0.03, y - h * 0.005, w * 0.06, h * 0.06), 0, 180 * 16);
    }
    return image;
}

void writePuzzleAndGallery(SampleTitleWriter& w)
{
    // 360 pixels divide into 3, 4 and 5 pieces alike.
    w.writeFile(QStringLiteral("data3\\puzzle.kiv"), SampleTitleWriter::jpeg(stadium({360, 360})));
    w.addText(QStringLiteral("ax_frm8Puzzle_hiscore"), QStringLiteral("Fastest time:"));
    w.addText(QStringLiteral("ax_frm8Puzzle_start"), QStringLiteral("Click the picture to start"));
    w.addText(QStringLiteral("ax_frm8Puzzle_time"), QStringLiteral("Time:"));
    w.addText(QStringLiteral("ax_frm8Puzzle_seconds"), QStringLiteral("seconds"));
    w.addText(QStringLiteral("ax_frm8Puzzle_newhiscore"), QStringLiteral("Well done! That is a new fastest time."));

    // The gallery's folder is found by its marker file "gallery".
    w.writeFile(QStringLiteral("gallery\\gallery"), QByteArray("Sample Rovers picture gallery\n"));
    w.writeFile(QStringLiteral("gallery\\01_ground.kiv"), SampleTitleWriter::jpeg(stadium({970, 365})));
    w.writeFile(QStringLiteral("gallery\\02_crest.kiv"), SampleTitleWriter::jpeg(crest({400, 400})));
    w.writeFile(QStringLiteral("gallery\\03_team.kiv"), SampleTitleWriter::jpeg(teamPhoto({640, 480})));
    w.writeFile(QStringLiteral("gallery\\04_captain.kiv"),
                SampleTitleWriter::jpeg(portrait(kPlayers[0], 1).scaled(300, 450)));
}

// Tones one after the other, each `seconds` long.
QByteArray notes(std::initializer_list<double> frequencies, double seconds)
{
    std::vector<qint16> all;
    for (double frequency : frequencies) {
        const std::vector<qint16> note = tone(frequency, seconds, 0.4, 1, kRate);
        all.insert(all.end(), note.begin(), note.end());
    }
    return waveFile(all, 1, kRate);
}

void writeSounds(SampleTitleWriter& w)
{
    const struct {
        const char* name;
        QByteArray wave;
    } sounds[] = {
        {"sc7_s02", notes({523, 659, 784, 1047}, 0.12)}, // solved, all right: a fanfare
        {"sc7_s03", notes({392, 523}, 0.08)},            // a game starts
        {"sc7_s04", notes({1200}, 0.03)},                // a piece slides
        {"sc7_s05", notes({880}, 0.04)},                 // the cover shrinks
        {"sc7_s06", notes({330, 262}, 0.15)},            // out of time
        {"sc7_s07", notes({220, 175}, 0.15)},            // wrong
    };
    for (const auto& s : sounds)
        w.writeFile(QStringLiteral("sound\\fx\\") + QLatin1String(s.name) + QStringLiteral(".kiv"), s.wave);
}

const SampleSection::Registration games{QStringLiteral("games"), [](SampleTitleWriter& w) {
                                            writeSkins(w);
                                            writeQuiz(w);
                                            writeGuessWho(w);
                                            writePuzzleAndGallery(w);
                                            writeSounds(w);
                                        }};

} // namespace
} // namespace kiv::sample
