// Costs of video on screens, each beside a baseline measured in the same run
// (rounds alternate baseline and subject; medians reported):
// - from start() to the first frame painted by the video player control,
//   against a bare libmpv render loop opening the same file (goal <= 1.3x);
// - frames a second of untimed decoding and painting of a 640x480 video
//   through the control, against the bare loop rendering into a QImage
//   (goal >= 0.8x);
// - one wind step, setting the position and reading it back, against bare
//   libmpv doing the same (for information) and against a budget of 1 ms;
// - printing a picture to PDF through the screen control's printPic,
//   against bare QPainter on a QPrinter (goal <= 1.5x).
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
#include <QImageReader>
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

constexpr int kFrames = 250;    // the 640x480 video: 10 seconds at 25
constexpr int kWindSteps = 200; // wind steps timed together
constexpr int kLimitMs = 20000; // no wait for mpv lasts longer

QString g_appPath;
QString g_smallVideo;
QString g_largeVideo;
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

// Notes the moment a widget paints while `painted` says there is a frame.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<bool()> hasFrame) : hasFrame_(std::move(hasFrame))
    {
        widget.installEventFilter(this);
    }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && hasFrame_())
            seen = true;
        return false;
    }

private:
    std::function<bool()> hasFrame_;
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
    // render a frame when there is one; true when one was rendered.
    bool step()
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
        int size[2] = {frame_.width(), frame_.height()};
        size_t stride = size_t(frame_.bytesPerLine());
        char format[] = "rgb0";
        mpv_render_param parameters[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                         {MPV_RENDER_PARAM_SW_FORMAT, format},
                                         {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                         {MPV_RENDER_PARAM_SW_POINTER, frame_.bits()},
                                         {MPV_RENDER_PARAM_INVALID, nullptr}};
        return mpv_render_context_render(render_, parameters) >= 0;
    }
    void seek(double seconds)
    {
        const QByteArray to = QByteArray::number(seconds, 'f', 6);
        const char* command[] = {"seek", to.constData(), "absolute+exact", nullptr};
        mpv_command_async(handle_, 0, command);
    }
    double position()
    {
        double seconds = -1;
        mpv_get_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &seconds);
        return seconds;
    }
    void drain()
    {
        while (mpv_wait_event(handle_, 0)->event_id != MPV_EVENT_NONE) {
        }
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
    QImage frame_{640, 480, QImage::Format_RGBX8888};
};

double seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// Start to first frame.
double bareFirstFrame()
{
    BarePlayer bare(false);
    QElapsedTimer timer;
    timer.start();
    bare.open(g_smallVideo);
    while (!bare.step() && timer.elapsed() < kLimitMs) {
    }
    return seconds(timer);
}

double controlFirstFrame()
{
    KIVVideoPlayer player;
    player.resize(320, 240);
    player.show();
    QCoreApplication::processEvents();
    auto* surface = player.findChild<mpv::MpvVideoSurface*>();
    const PaintWatch watch(*surface, [surface] { return !surface->frame().isNull(); });
    QElapsedTimer timer;
    timer.start();
    player.start(g_appPath, g_smallVideo);
    runUntil([&] { return watch.seen; });
    return seconds(timer);
}

// Untimed frames a second.
double bareFramesPerSecond()
{
    BarePlayer bare(true);
    QElapsedTimer timer;
    timer.start();
    bare.open(g_largeVideo);
    while (!bare.ended && timer.elapsed() < kLimitMs)
        bare.step();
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

// One wind step: the seconds of each of `kWindSteps` moves to another
// position read back at once; the player then catches up untimed.
double windStepSeconds(const std::function<void(double)>& move, const std::function<double()>& read,
                       const std::function<void()>& catchUp)
{
    QElapsedTimer timer;
    timer.start();
    double sum = 0;
    for (int i = 0; i < kWindSteps; ++i) {
        move(i % 2 ? 1.0 : 1.5);
        sum += read();
    }
    const double elapsed = seconds(timer) / kWindSteps;
    catchUp();
    // The sum keeps the reads from being optimised away.
    return sum > -1e9 ? elapsed : 0;
}

double bareWindStep(BarePlayer& bare)
{
    return windStepSeconds([&](double to) { bare.seek(to); }, [&] { return bare.position(); }, [&] { bare.drain(); });
}

double controlWindStep(KIVVideoPlayer& player)
{
    return windStepSeconds([&](double to) { player.setPosition(float(to)); },
                           [&] { return double(player.getPosition()); },
                           [] {
                               for (int i = 0; i < 5; ++i)
                                   QCoreApplication::processEvents();
                           });
}

// Printing a picture to PDF.
double barePrint()
{
    // The picture the host shows, decoded once, as the control's is.
    static const QImage picture = [] {
        QImageReader reader(g_picture);
        reader.setDecideFormatFromContent(true);
        return reader.read();
    }();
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
    std::string videosMissing;
    for (const auto& [options, path] : {std::pair{small, g_smallVideo}, std::pair{large, g_largeVideo}}) {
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
    std::unique_ptr<KIVVideoPlayer> winding;
    auto windingSetUp = [&] {
        if (winding)
            return;
        bareWinding = std::make_unique<BarePlayer>(false);
        bareWinding->open(g_smallVideo);
        while (!bareWinding->step()) {
        }
        const ScopedService<MediaPlayers> installed(timed);
        winding = std::make_unique<KIVVideoPlayer>();
        winding->start(g_appPath, g_smallVideo);
        winding->vid_play(); // waits for the loader
        winding->vid_pause();
    };
    screenVer2 screen;
    screen.show(g_appPath, QString(), QStringLiteral("p"), g_picture);

    const auto compare = [](const char* title, std::function<double()> baseline, std::function<double()> subject,
                            double goal) {
        kiv::bench::Comparison comparison;
        comparison.title = title;
        comparison.baseline = std::move(baseline);
        comparison.subject = std::move(subject);
        comparison.goal = goal;
        return comparison;
    };
    const auto windStep = [&] {
        windingSetUp();
        return controlWindStep(*winding);
    };
    std::vector<kiv::bench::Comparison> comparisons{
        compare(
            "start to first frame painted / bare libmpv", bareFirstFrame,
            [&] {
                const ScopedService<MediaPlayers> installed(timed);
                return controlFirstFrame();
            },
            1.3),
        compare(
            "untimed 640x480 frames a second / bare libmpv", bareFramesPerSecond,
            [&] {
                const ScopedService<MediaPlayers> installed(untimed);
                return controlFramesPerSecond();
            },
            0.8),
        compare(
            "wind step (set and read back) / bare libmpv",
            [&] {
                windingSetUp();
                return bareWindStep(*bareWinding);
            },
            windStep, 0),
        compare(
            "wind step (set and read back) / 1 ms budget", [] { return 1e-3; }, windStep, 1.0),
        compare(
            "printPic to PDF / bare QPainter on a QPrinter", barePrint, [&] { return controlPrint(screen); }, 1.5),
    };
    comparisons[1].higherIsBetter = true;
    comparisons[1].rounds = 5;
    comparisons[1].unit = "fps";
    if (!videosMissing.empty()) {
        for (std::size_t i = 0; i < 4; ++i)
            comparisons[i].skipped = "no test videos: " + videosMissing;
    }
    const int status = kiv::bench::runComparisons(comparisons, filter);
    winding.reset();
    bareWinding.reset();
    return status;
}
