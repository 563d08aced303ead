/*
 * Renders frames with the caller's paint function and pipes them as raw RGB into ffmpeg, which
 * sends an MPEG-1 stream back on its standard output. writeFrameVideo stores that stream through
 * the title writer, or the first frame as a picture under the same name when no stream came back.
 * The title gets nothing until the encoder has ended, so a failed run leaves no partial video.
 */
#include "generator/FrameVideo.h"

#include "generator/SampleTitleWriter.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace kiv::sample {
namespace {

constexpr int kFramesPerSecond = 25;
// Two minutes, for the wait that follows the last frame.
constexpr int kEncoderTimeoutMs = 120000;

QImage paintedFrame(QSize size, int index, int count, const FramePainter& paint)
{
    // Three bytes a pixel, red first, as rgb24 announces to the encoder; the two must change
    // together.
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, size, index, count);
    return image;
}

// The MPEG-1 stream of the frames, or nothing when ffmpeg is missing or fails.
QByteArray encoded(QSize size, int frames, const FramePainter& paint)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return {};
    QProcess encoder;
    // The first lone - reads frames from standard input, the last writes to standard output. Raw
    // video has no header, so pixel format, size and rate must come before -i.
    encoder.start(ffmpeg, {QStringLiteral("-hide_banner"),
                           QStringLiteral("-loglevel"),
                           QStringLiteral("error"),
                           QStringLiteral("-f"),
                           QStringLiteral("rawvideo"),
                           QStringLiteral("-pixel_format"),
                           QStringLiteral("rgb24"),
                           QStringLiteral("-video_size"),
                           QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                           QStringLiteral("-framerate"),
                           QString::number(kFramesPerSecond),
                           QStringLiteral("-i"),
                           QStringLiteral("-"),
                           QStringLiteral("-c:v"),
                           QStringLiteral("mpeg1video"),
                           QStringLiteral("-q:v"),
                           QStringLiteral("3"),
                           QStringLiteral("-g"),
                           QStringLiteral("5"),
                           QStringLiteral("-f"),
                           QStringLiteral("mpeg"),
                           QStringLiteral("-")});
    if (!encoder.waitForStarted())
        return {};
    for (int i = 0; i < frames; ++i) {
        // QImage aligns rows to four bytes: 322 pixels need 966 bytes but take 968, and the spare
        // two would shift the rows after them.
        const QImage frame = paintedFrame(size, i, frames, paint);
        // Rows of a picture may be padded; the encoder reads them packed.
        for (int y = 0; y < frame.height(); ++y)
            encoder.write(reinterpret_cast<const char*>(frame.constScanLine(y)), qint64(frame.width()) * 3);
    }
    // End of input tells the encoder that no more frames come; without it the wait below would
    // time out.
    encoder.closeWriteChannel();
    if (!encoder.waitForFinished(kEncoderTimeoutMs) || encoder.exitStatus() != QProcess::NormalExit ||
        encoder.exitCode() != 0) {
        std::fprintf(stderr, "kiv-sample-title: ffmpeg failed: %s\n", encoder.readAllStandardError().constData());
        return {};
    }
    return encoder.readAllStandardOutput();
}

} // namespace

bool writeFrameVideo(SampleTitleWriter& title, const QString& relativePath, QSize size, int frames,
                     const FramePainter& paint)
{
    const QByteArray video = encoded(size, frames, paint);
    if (!video.isEmpty()) {
        title.writeFile(relativePath, video);
        return true;
    }
    static bool told = false;
    // exchange returns the old value, so the message appears once per process.
    if (!std::exchange(told, true))
        std::fprintf(stderr, "kiv-sample-title: no ffmpeg here: the sample's videos are written as still pictures\n");
    // The painter still gets the full count, so the still equals the video's opening frame.
    title.writePicture(relativePath, paintedFrame(size, 0, frames, paint));
    return false;
}

} // namespace kiv::sample
