/*
 * Has ffmpeg generate a test pattern video, and reads a frame's number back from a picture of it.
 * writeVideo describes the picture as a filter graph, with a band at the top holding one bar per
 * bit; readFrameCode samples the middle of the bars. Both rely on bandHeight and kFrameCodeBits,
 * which keeps writer and reader in step.
 */
#include "generator/VideoWriter.h"

#include <QProcess>
#include <QStringList>

namespace kiv::sample {
namespace {

// The reader passes the height of its own picture, so scaled frames work: 240 gives 40, 480 gives
// 80.
int bandHeight(int frameHeight)
{
    return qMax(2, frameHeight / 6);
}

} // namespace

QString writeVideo(const QString& path, const VideoOptions& options)
{
    const QString size = QStringLiteral("%1x%2").arg(options.size.width()).arg(options.size.height());
    // Pattern and band share this text, so the overlay pairs frames of the same number.
    const QString timing = QStringLiteral("rate=%1:duration=%2").arg(options.framesPerSecond).arg(options.seconds);
    QStringList arguments{QStringLiteral("-hide_banner"),
                          QStringLiteral("-loglevel"),
                          QStringLiteral("error"),
                          QStringLiteral("-nostdin"),
                          QStringLiteral("-y"),
                          QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("testsrc2=size=%1:%2").arg(size, timing)};
    if (options.sound) {
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=440:sample_rate=22050:duration=%1").arg(options.seconds);
    }
    // The band: bar i of ten is bit i of the frame number N.
    QString graph = QStringLiteral("color=c=black:size=%1x%2:%3,format=gray,"
                                   "geq=lum='255*mod(floor(N/pow(2\\,floor(X*%4/W)))\\,2)'[code];"
                                   "[0:v][code]overlay=0:0")
                        .arg(options.size.width())
                        .arg(bandHeight(options.size.height()))
                        .arg(timing)
                        .arg(kFrameCodeBits);
    // Placed below the band to leave the bars readable: at height 240 the text starts at y 50, and
    // its box, with a border of 6, at 44, under a band of 40.
    if (options.caption) {
        graph += QStringLiteral(",drawtext=font=Liberation Sans:text='Frame %{frame_num}':x=12:y=%1:"
                                "fontsize=%2:fontcolor=white:box=1:boxcolor=black@0.6:boxborderw=6")
                     .arg(bandHeight(options.size.height()) + 10)
                     .arg(qMax(12, options.size.height() / 10));
    }
    // MJPEG uses full-range colour, which is the yuvj420p format.
    const bool jpeg = options.codec == QLatin1String("mjpeg");
    graph += QStringLiteral(",format=%1[video]").arg(jpeg ? QStringLiteral("yuvj420p") : QStringLiteral("yuv420p"));
    arguments << QStringLiteral("-filter_complex") << graph << QStringLiteral("-map") << QStringLiteral("[video]");
    // 1:a is the second input, the sine source, added above under the same condition.
    if (options.sound)
        arguments << QStringLiteral("-map") << QStringLiteral("1:a") << QStringLiteral("-c:a")
                  << QStringLiteral("pcm_s16le");
    // The container is given outright, so the extension of path does not decide it.
    arguments << QStringLiteral("-c:v") << options.codec << QStringLiteral("-q:v") << QStringLiteral("2")
              << QStringLiteral("-f") << options.container << path;

    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForStarted())
        return QStringLiteral("ffmpeg could not be started: ") + ffmpeg.errorString();
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(ffmpeg.readAllStandardError());
    return {};
}

int readFrameCode(const QImage& frame)
{
    if (frame.isNull())
        return -1;
    const int y = bandHeight(frame.height()) / 2;
    int number = 0;
    for (int bit = 0; bit < kFrameCodeBits; ++bit) {
        // The middle of the bar, away from blurred edges: at width 320 bar 0 is read at x 16, bar
        // 9 at 304.
        const int x = (2 * bit + 1) * frame.width() / (2 * kFrameCodeBits);
        const int grey = qGray(frame.pixel(x, y));
        // Mid grey is neither black nor white, so the picture has no code. An all-black band reads
        // as frame 0.
        if (grey > 64 && grey < 192)
            return -1;
        if (grey >= 192)
            number |= 1 << bit;
    }
    // Ten bits end at 1023, so frame 1024 reads as 0 again.
    return number;
}

} // namespace kiv::sample
