// Costs of video on screens, each beside a baseline measured in the same run
// (rounds alternate baseline and subject; medians reported):
// - from start() on a new control (its player made on first use) to the
//   first frame painted, against a bare libmpv program making its core,
//   opening the same file and painting the first frame (goal <= 1.0x);
// - frames a second of untimed decoding and painting of a 640x480 video
//   through the control, against the bare loop rendering into a QImage
//   (goal >= 0.8x);
// - the responsiveness of the interface while a video plays in real time:
//   the 99th percentile of the lateness of a 5 ms timer on the user-
//   interface thread, at 640x480 25 fps and at 1280x720 30 fps, against a
//   budget of 8 ms; and the frames painted a second meanwhile, against the
//   video's own rate (goal >= 0.9x);
// - one wind step (vid_ff, then vid_rw) until the frame at the new position
//   is painted, against bare libmpv seeking and painting the same frames;
// - printing the picture on show to PDF through the screen control's
//   printPic, against bare QPainter printing the same decoded picture on a
//   QPrinter (goal <= 1.5x).
// Pass a word to run only the comparisons whose title holds it.
#include "RatioReport.h"

#include "generator/VideoWriter.h"
#include "platform/MessagePresenter.h"
#include "platform/mpv/MpvMediaPlayers.h"
#include "platform/mpv/MpvVideoSurface.h"
#include "platform/qtprint/QtPrinters.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"
#include "video/KIVVideoPlayer.h"
#include "video/screenVer2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <mpv/client.h>
#include <mpv/render.h>
#include <mutex>

namespace {

using namespace kiv;

constexpr int kFrames = 250;     // the 640x480 video: 10 seconds at 25
constexpr int kWindSteps = 20;   // wind steps timed together
constexpr int kLimitMs = 20000;  // no wait for mpv lasts longer
constexpr int kPlayingMs = 3000; // real-time playback timed for lateness
constexpr int kTickMs = 5;       // the timer whose lateness is measured
constexpr double kLatenessBudget = 8e-3;

QString g_appPath;
QString g_smallVideo;
QString g_largeVideo;
QString g_hdVideo;
QString g_picture;
QString g_pdf;

// Handle events until `done` holds or the limit has passed.
bool runUntil(const std::function<bool()>& done)
{
    QElapsedTimer limit;
    limit.start();
    QTimer tick; // wakes the loop up now and then even without events
    tick.start(5);
    while (!done()) {
        if (limit.elapsed() > kLimitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Handle events for `milliseconds`.
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The number of the frame in a picture (its coded band); -1 for none.
int frameNumber(const QImage& picture)
{
    return picture.isNull() ? -1 : sample::readFrameCode(picture);
}

// Notes each paint of a widget while `shown` gives a frame number: the
// number painted last and how many different frames were painted.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<int()> shown) : shown_(std::move(shown))
    {
        widget.installEventFilter(this);
    }
    int painted = -1;
    int framesPainted = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const int frame = shown_();
            if (frame >= 0 && frame != painted)
                ++framesPainted;
            if (frame >= 0)
                painted = frame;
        }
        return false;
    }

private:
    std::function<int()> shown_;
};

// The window of the bare program: its last frame, painted as it is.
class BareWindow : public QWidget {
public:
    QImage frame{320, 240, QImage::Format_RGBX8888};

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, frame);
    }
};

// A bare libmpv player rendering into a QImage, with the same options the
// library sets where they matter for the figures.
class BarePlayer {
public:
    explicit BarePlayer(bool untimed)
    {
        std::setlocale(LC_NUMERIC, "C");
        handle_ = mpv_create();
        const char* options[][2] = {{"vo", "libmpv"},          {"ao", "null"},     {"keep-open", "yes"},
                                    {"idle", "yes"},           {"hr-seek", "yes"}, {"config", "no"},
                                    {"terminal", "no"},        {"osd-level", "0"}, {"untimed", untimed ? "yes" : "no"},
                                    {"ao-null-untimed", "yes"}};
        for (const auto& [name, value] : options)
            mpv_set_option_string(handle_, name, value);
        mpv_initialize(handle_);
        mpv_render_param parameters[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                         {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_create(&render_, handle_, parameters);
        mpv_observe_property(handle_, 1, "eof-reached", MPV_FORMAT_FLAG);
        // Woken by mpv at once, as a player's own loop would be.
        mpv_set_wakeup_callback(handle_, &BarePlayer::wake, this);
        mpv_render_context_set_update_callback(render_, &BarePlayer::wake, this);
    }
    ~BarePlayer()
    {
        mpv_render_context_set_update_callback(render_, nullptr, nullptr);
        mpv_set_wakeup_callback(handle_, nullptr, nullptr);
        mpv_render_context_free(render_);
        mpv_terminate_destroy(handle_);
    }

    void open(const QString& path)
    {
        const QByteArray file = path.toUtf8();
        const char* command[] = {"loadfile", file.constData(), "replace", nullptr};
        mpv_command(handle_, command);
    }
    // Wait until mpv has something (at most 10 ms), take its events and
    // render a frame into `frame` when there is one; true when one was.
    bool step(QImage& frame)
    {
        {
            std::unique_lock lock(mutex_);
            woken_.wait_for(lock, std::chrono::milliseconds(10), [this] { return pending_; });
            pending_ = false;
        }
        for (const mpv_event* event = mpv_wait_event(handle_, 0); event->event_id != MPV_EVENT_NONE;
             event = mpv_wait_event(handle_, 0)) {
            if (event->event_id == MPV_EVENT_PROPERTY_CHANGE) {
                const auto* property = static_cast<const mpv_event_property*>(event->data);
                ended = property->format == MPV_FORMAT_FLAG && *static_cast<int*>(property->data) != 0;
            }
        }
        if (!(mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME))
            return false;
        int size[2] = {frame.width(), frame.height()};
        size_t stride = size_t(frame.bytesPerLine());
        char format[] = "rgb0";
        mpv_render_param parameters[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                         {MPV_RENDER_PARAM_SW_FORMAT, format},
                                         {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                         {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
                                         {MPV_RENDER_PARAM_INVALID, nullptr}};
        return mpv_render_context_render(render_, parameters) >= 0;
    }
    void seek(double seconds)
    {
        const QByteArray to = QByteArray::number(seconds, 'f', 6);
        const char* command[] = {"seek", to.constData(), "absolute+exact", nullptr};
        mpv_command_async(handle_, 0, command);
    }
    void pause()
    {
        int paused = 1;
        mpv_set_property(handle_, "pause", MPV_FORMAT_FLAG, &paused);
    }
    bool ended = false;

private:
    static void wake(void* player)
    {
        auto* self = static_cast<BarePlayer*>(player);
        const std::lock_guard lock(self->mutex_);
        self->pending_ = true;
        self->woken_.notify_one();
    }

    mpv_handle* handle_ = nullptr;
    mpv_render_context* render_ = nullptr;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool pending_ = false;
};

double seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// Start to first frame painted, the core made on the way on both sides.
double bareFirstFrame()
{
    BareWindow window;
    window.resize(320, 240);
    window.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    BarePlayer bare(false);
    bare.open(g_smallVideo);
    while (!bare.step(window.frame) && timer.elapsed() < kLimitMs) {
    }
    window.repaint();
    return seconds(timer);
}

mpv::MpvVideoSurface& surfaceOf(const KIVVideoPlayer& player)
{
    return *player.findChild<mpv::MpvVideoSurface*>();
}

double controlFirstFrame()
{
    KIVVideoPlayer player;
    player.resize(320, 240);
    player.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    player.start(g_appPath, g_smallVideo);
    auto& surface = surfaceOf(player);
    const PaintWatch watch(surface, [&surface] { return surface.frame().isNull() ? -1 : 0; });
    runUntil([&] { return watch.painted >= 0; });
    return seconds(timer);
}

// Untimed frames a second.
double bareFramesPerSecond()
{
    BarePlayer bare(true);
    QImage frame(640, 480, QImage::Format_RGBX8888);
    QElapsedTimer timer;
    timer.start();
    bare.open(g_largeVideo);
    while (!bare.ended && timer.elapsed() < kLimitMs)
        bare.step(frame);
    return kFrames / seconds(timer);
}

double controlFramesPerSecond()
{
    KIVVideoPlayer player;
    player.resize(640, 480);
    player.show();
    QCoreApplication::processEvents();
    bool stopped = false;
    QObject::connect(&player, &KIVVideoPlayer::Playing, [&] { stopped = false; });
    QObject::connect(&player, &KIVVideoPlayer::Stopped, [&] { stopped = true; });
    QElapsedTimer timer;
    timer.start();
    player.start(g_appPath, g_largeVideo);
    runUntil([&] { return stopped && player.getPosition() > 9.0f; });
    return kFrames / seconds(timer);
}

// What a few seconds of real-time playback through the control did to the
// interface: the 99th percentile of the lateness of a 5 ms timer, and the
// frames painted a second.
struct Playback {
    double lateness = 0;
    double framesPainted = 0;
};

Playback playBack(const QString& video, QSize size)
{
    KIVVideoPlayer player;
    player.resize(size);
    player.show();
    QCoreApplication::processEvents();
    player.start(g_appPath, video);
    runUntil([&] { return player.is_playing(); });
    auto& surface = surfaceOf(player);
    PaintWatch watch(surface, [&surface] { return frameNumber(surface.frame()); });
    runFor(200); // past the first frames
    const int paintedBefore = watch.framesPainted;
    std::vector<double> lateness;
    QElapsedTimer clock;
    qint64 last = -1;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            lateness.push_back(qMax(0.0, (now - last) / 1e9 - kTickMs / 1e3));
        last = now;
    });
    clock.start();
    tick.start();
    runFor(kPlayingMs);
    tick.stop();
    std::sort(lateness.begin(), lateness.end());
    Playback result;
    if (!lateness.empty())
        result.lateness = lateness[std::min(lateness.size() - 1, lateness.size() * 99 / 100)];
    result.framesPainted = (watch.framesPainted - paintedBefore) / seconds(clock);
    return result;
}

// The frames of the wound-through positions.
constexpr double kWindFrom = 0.52; // frame 13
constexpr int kWindFromFrame = 13;
constexpr int kWindToFrame = 38; // one second on

double bareWindStep(BarePlayer& bare, BareWindow& window)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kWindSteps; ++i) {
        const int frame = i % 2 ? kWindFromFrame : kWindToFrame;
        bare.seek(frame / 25.0);
        while (frameNumber(window.frame) != frame && timer.elapsed() < kLimitMs)
            bare.step(window.frame);
        window.repaint();
    }
    return seconds(timer) / kWindSteps;
}

double controlWindStep(KIVVideoPlayer& player)
{
    auto& surface = surfaceOf(player);
    PaintWatch watch(surface, [&surface] { return frameNumber(surface.frame()); });
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kWindSteps; ++i) {
        const int frame = i % 2 ? kWindFromFrame : kWindToFrame;
        if (i % 2)
            player.vid_rw();
        else
            player.vid_ff();
        runUntil([&] { return watch.painted == frame; });
    }
    return seconds(timer) / kWindSteps;
}

// Printing a picture to PDF.
double barePrint(const QImage& picture)
{
    QElapsedTimer timer;
    timer.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(g_pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&printer);
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const int factor = qMin((page.width() - 1) / picture.width(), (page.height() - 1) / picture.height());
    const QSize size = picture.size() * factor;
    painter.drawImage(QRect(QPoint((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size),
                      picture);
    painter.end();
    return seconds(timer);
}

double controlPrint(screenVer2& screen)
{
    QElapsedTimer timer;
    timer.start();
    screen.printPic();
    return seconds(timer);
}

// Answers every message: nothing the benchmark does should ask anything.
class SilentPresenter : public MessagePresenter {
public:
    MessageAnswer showMessage(const Message& message) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return MessageAnswer::Ok;
    }
    void showModal(QDialog&) override {}
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }
};

QImage photograph()
{
    QImage picture(800, 600, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x + int(noise.bounded(40))) % 256, (y + int(noise.bounded(40))) % 256, 128));
    }
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temp.path()));
    qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("machine.json"))));
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("user.json"))));
    QApplication app(argc, argv);
    const std::string filter = kiv::bench::filterArgument(argc, argv);

    kiv::test::TestTitle title(temp.filePath(QStringLiteral("title")));
    title.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Bench"));
    title.writeFile(QStringLiteral("res\\loading.kiv"), kiv::test::pngPicture({320, 240}, Qt::darkRed));
    title.writeFile(QStringLiteral("data3\\loading.kiv"), kiv::test::pngPicture({320, 240}, Qt::darkRed));
    g_appPath = title.appPath();
    g_picture = g_appPath + QStringLiteral("picture.kiv");
    photograph().save(g_picture, "PNG");
    g_pdf = temp.filePath(QStringLiteral("print.pdf"));

    kiv::sample::VideoOptions small;
    small.size = {320, 240};
    g_smallVideo = temp.filePath(QStringLiteral("small.avi"));
    kiv::sample::VideoOptions large;
    large.size = {640, 480};
    large.seconds = kFrames / 25.0;
    large.codec = QStringLiteral("mpeg4");
    g_largeVideo = temp.filePath(QStringLiteral("large.avi"));
    kiv::sample::VideoOptions hd;
    hd.size = {1280, 720};
    hd.framesPerSecond = 30;
    hd.seconds = 5;
    hd.codec = QStringLiteral("mpeg4");
    g_hdVideo = temp.filePath(QStringLiteral("hd.avi"));
    std::string videosMissing;
    for (const auto& [options, path] :
         {std::pair{small, g_smallVideo}, std::pair{large, g_largeVideo}, std::pair{hd, g_hdVideo}}) {
        const QString problem = kiv::sample::writeVideo(path, options);
        if (!problem.isEmpty())
            videosMissing = problem.toStdString();
    }

    SilentPresenter presenter;
    ScopedService<MessagePresenter> presenterInstalled(presenter);
    mpv::MpvMediaPlayers timed(mpv::MpvOptions{{"ao", "null"}});
    mpv::MpvMediaPlayers untimed(mpv::MpvOptions{{"ao", "null"}, {"untimed", "yes"}, {"ao-null-untimed", "yes"}});
    QtPrinters printers;
    printers.setPdfOutput(g_pdf, true);
    ScopedService<Printers> printersInstalled(printers);

    // The wind steps run on one loaded, paused video each.
    std::unique_ptr<BarePlayer> bareWinding;
    std::unique_ptr<BareWindow> bareWindow;
    std::unique_ptr<KIVVideoPlayer> winding;
    auto windingSetUp = [&] {
        if (winding)
            return;
        bareWindow = std::make_unique<BareWindow>();
        bareWindow->resize(320, 240);
        bareWindow->show();
        bareWinding = std::make_unique<BarePlayer>(false);
        bareWinding->pause();
        bareWinding->open(g_smallVideo);
        while (!bareWinding->step(bareWindow->frame)) {
        }
        const ScopedService<MediaPlayers> installed(timed);
        winding = std::make_unique<KIVVideoPlayer>();
        winding->resize(320, 240);
        winding->show();
        winding->start(g_appPath, g_smallVideo);
        winding->vid_play(); // waits for the loader
        winding->vid_pause();
        winding->setPosition(float(kWindFrom));
        runUntil([&] { return frameNumber(surfaceOf(*winding).frame()) == kWindFromFrame; });
    };
    screenVer2 screen;
    screen.show(g_appPath, QString(), QStringLiteral("p"), g_picture);
    // The picture on show, decoded as the screen has it.
    const QImage shownPicture = QImage(g_picture);

    const auto compare = [](const char* title, std::function<double()> baseline, std::function<double()> subject,
                            double goal) {
        kiv::bench::Comparison comparison;
        comparison.title = title;
        comparison.baseline = std::move(baseline);
        comparison.subject = std::move(subject);
        comparison.goal = goal;
        return comparison;
    };
    const auto playing = [&](const QString& video, QSize size) {
        const ScopedService<MediaPlayers> installed(timed);
        return playBack(video, size);
    };
    std::vector<kiv::bench::Comparison> comparisons{
        compare(
            "start to first frame painted / bare libmpv", bareFirstFrame,
            [&] {
                const ScopedService<MediaPlayers> installed(timed);
                return controlFirstFrame();
            },
            1.0),
        compare(
            "untimed 640x480 frames a second / bare libmpv", bareFramesPerSecond,
            [&] {
                const ScopedService<MediaPlayers> installed(untimed);
                return controlFramesPerSecond();
            },
            0.8),
        compare(
            "5 ms timer p99 lateness, 640x480 25 fps / 8 ms", [] { return kLatenessBudget; },
            [&] {
                return playing(g_largeVideo, {640, 480}).lateness;
            },
            1.0),
        compare(
            "5 ms timer p99 lateness, 1280x720 30 fps / 8 ms", [] { return kLatenessBudget; },
            [&] {
                return playing(g_hdVideo, {1280, 720}).lateness;
            },
            1.0),
        compare(
            "frames painted a second, 640x480 / 25", [] { return 25.0; },
            [&] {
                return playing(g_largeVideo, {640, 480}).framesPainted;
            },
            0.9),
        compare(
            "frames painted a second, 1280x720 / 30", [] { return 30.0; },
            [&] {
                return playing(g_hdVideo, {1280, 720}).framesPainted;
            },
            0.9),
        compare(
            "wind step to its frame painted / bare libmpv",
            [&] {
                windingSetUp();
                return bareWindStep(*bareWinding, *bareWindow);
            },
            [&] {
                windingSetUp();
                return controlWindStep(*winding);
            },
            1.5),
        compare(
            "printPic to PDF / bare QPainter on a QPrinter", [&] { return barePrint(shownPicture); },
            [&] { return controlPrint(screen); }, 1.5),
    };
    comparisons[1].higherIsBetter = true;
    comparisons[1].rounds = 5;
    comparisons[1].unit = "fps";
    for (std::size_t i = 2; i < 6; ++i)
        comparisons[i].rounds = 3;
    for (std::size_t i = 4; i < 6; ++i) {
        comparisons[i].higherIsBetter = true;
        comparisons[i].unit = "/s";
    }
    if (!videosMissing.empty()) {
        for (std::size_t i = 0; i < 7; ++i)
            comparisons[i].skipped = "no test videos: " + videosMissing;
    }
    const int status = kiv::bench::runComparisons(comparisons, filter);
    winding.reset();
    bareWinding.reset();
    return status;
}
