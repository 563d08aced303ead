// Video on screens: the loading pictures of the video player and the
// screen control, videos made by ffmpeg with their frame numbers drawn in
// (one with sound), pictures for the screens (one with a preview copy that
// looks different, one wider than a printed page) and a Flash animation of
// 50 frames with their numbers drawn in.
#include "generator/SampleTitleWriter.h"
#include "generator/VideoWriter.h"
#include "swf/NumberedMovie.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <stdexcept>

namespace kiv::sample {
namespace {

const QColor kClubRed(170, 20, 30);

QImage loadingPicture(QSize size, const QString& caption)
{
    QImage image = SampleTitleWriter::background(size, 0, QStringLiteral("Sample Rovers"), kClubRed.darker(160));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(size.height() / 9);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, caption);
    // An hourglass of dots under the caption.
    p.setBrush(QColor(255, 255, 255, 160));
    p.setPen(Qt::NoPen);
    const int dot = qMax(4, size.height() / 40);
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPoint(size.width() / 2 + (i - 2) * dot * 3, size.height() * 2 / 3), dot, dot);
    return image;
}

// The club's ground from the stand; the preview copy carries a banner so
// that the screen can be seen to show it rather than the picture itself.
QImage ground(QSize size, bool preview)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = size.width();
    const int h = size.height();
    QLinearGradient sky(0, 0, 0, h / 3);
    sky.setColorAt(0, QColor(70, 120, 200));
    sky.setColorAt(1, QColor(170, 200, 240));
    p.fillRect(0, 0, w, h / 3, sky);
    p.fillRect(0, h / 3, w, h / 6, kClubRed);
    for (int x = 0; x < w; x += w / 40)
        p.fillRect(x, h / 3, w / 80, h / 6, kClubRed.darker(140));
    for (int stripe = 0; stripe < 8; ++stripe) {
        p.fillRect(0, h / 2 + stripe * h / 16, w, h / 16, stripe % 2 ? QColor(40, 140, 50) : QColor(50, 160, 60));
    }
    p.setPen(QPen(Qt::white, qMax(2, w / 200)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(w / 10, h * 11 / 20, w * 8 / 10, h * 2 / 5);
    p.drawLine(w / 2, h * 11 / 20, w / 2, h * 19 / 20);
    p.drawEllipse(QPoint(w / 2, h * 3 / 4), w / 10, h / 12);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(h / 12);
    p.setFont(font);
    p.drawText(QRect(0, h / 3, w, h / 6), Qt::AlignCenter, QStringLiteral("SAMPLE ROVERS"));
    if (preview) {
        p.fillRect(0, h * 3 / 4 - h / 10, w, h / 5, QColor(240, 200, 0, 220));
        p.setPen(Qt::black);
        p.drawText(QRect(0, h * 3 / 4 - h / 10, w, h / 5), Qt::AlignCenter, QStringLiteral("PREVIEW COPY"));
    }
    return image;
}

// A banner wider than a printed page (13699 pixels across in landscape
// at 1200 pixels per inch), so that printing has to scale it down.
QImage banner()
{
    QImage small(1400, 100, QImage::Format_RGB32);
    small.fill(kClubRed);
    QPainter p(&small);
    for (int x = 0; x < small.width(); x += 100)
        p.fillRect(x, 0, 50, small.height(), Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(60);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(small.rect(), Qt::AlignCenter, QStringLiteral("UP THE ROVERS"));
    p.end();
    return small.scaled(small.size() * 10);
}

// A Flash animation of 50 frames: a ball rolls across the club's colour,
// every frame showing its number.
QByteArray flashAnimation()
{
    swf::NumberedMovie movie;
    movie.frames = 50;
    movie.stage = {320, 240};
    movie.framesPerSecond = 12;
    movie.background = kClubRed.darker(130);
    movie.figures = Qt::white;
    movie.ball = QColor(250, 210, 40);
    return movie.movie();
}

void video(SampleTitleWriter& w, const QString& relativePath, const VideoOptions& options)
{
    const QString path = QDir(w.appPath()).filePath(QString(relativePath).replace(QLatin1Char('\\'), '/'));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString problem = writeVideo(path, options);
    if (!problem.isEmpty())
        throw std::runtime_error(("video " + relativePath + ": " + problem).toStdString());
}

const SampleSection::Registration videoSection{
    QStringLiteral("video"), [](SampleTitleWriter& w) {
        w.writePicture(QStringLiteral("res\\loading.kiv"), loadingPicture({320, 240}, QStringLiteral("Loading video")));
        w.writePicture(QStringLiteral("data3\\loading.kiv"), loadingPicture({575, 371}, QStringLiteral("Loading")));

        VideoOptions intro;
        intro.seconds = 6;
        intro.sound = true;
        intro.caption = true;
        video(w, QStringLiteral("media\\video\\intro.kiv"), intro);
        VideoOptions goals;
        goals.seconds = 4;
        goals.codec = QStringLiteral("mpeg4");
        goals.caption = true;
        video(w, QStringLiteral("media\\video\\goals.kiv"), goals);

        w.writePicture(QStringLiteral("media\\pictures\\ground.kiv"), ground({800, 520}, false));
        w.writePicture(QStringLiteral("media\\pictures\\preview\\ground.kiv"), ground({400, 260}, true));
        const QImage wide = banner();
        w.writePicture(QStringLiteral("media\\pictures\\banner.kiv"), wide);
        w.writePicture(QStringLiteral("media\\pictures\\preview\\banner.kiv"), wide.scaled(1400, 100));
        w.writeFile(QStringLiteral("media\\flash\\kickoff.kiv"), flashAnimation());
        // The same animation among the club history's media, for the zoom screen.
        w.writeFile(QStringLiteral("history\\f0004102.kiv"), flashAnimation());
    }};

} // namespace
} // namespace kiv::sample
