// The zoom screen's held wind button against its goals, on a real media
// player winding a generated video, timed by what the user sees: the frame
// of each step painted on the screen. Holding the button shows 12 new
// pictures a second (their rate set beside 12), and each step's picture is
// painted within 10 ms of the step's tick (the slowest of a hold set beside
// a 10 ms budget; a step whose picture never shows counts as the whole
// hold). A hold lasts one second; the rounds alternate with the budgets,
// medians reported.
// Pass a word to run only the comparisons whose title holds it.
#include "RatioReport.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "generator/VideoWriter.h"
#include "platform/MessagePresenter.h"
#include "platform/fake/FakeSoundSystem.h"
#include "platform/mpv/MpvMediaPlayers.h"
#include "platform/mpv/MpvVideoSurface.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"
#include "video/frmZoomScreen.h"
#include "video/screenVer2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cmath>
#include <cstdio>

namespace {

using namespace kiv;

constexpr int kHoldMs = 1000;
constexpr int kFramesPerSecond = 10;
constexpr double kStepsASecond = 12;
constexpr double kStepBudget = 10e-3;

// Handle events for `milliseconds`.
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// What one hold of the wind-forward button showed: the rate of the steps'
// pictures and the slowest step, from its tick of Timer_timer to its
// picture painted.
struct Hold {
    double picturesASecond = 0;
    double slowestStep = 0;
};

class WindWatch : public QObject {
public:
    WindWatch(QTimer& timer, screenVer2& screen) : timer_(timer), screen_(screen)
    {
        timer.installEventFilter(this);
        surface_ = screen.findChild<mpv::MpvVideoSurface*>();
        surface_->installEventFilter(this);
        // After the window's own handler, which was connected first: the
        // position it wound to names the picture to wait for.
        connect(&timer, &QTimer::timeout, this, [this] {
            if (expected_ >= 0)
                slowest_ = kHoldMs / 1e3; // the last step's picture never showed
            expected_ = int(std::lround(screen_.getVideoPosition() * kFramesPerSecond));
        });
        clock_.start();
    }

    Hold hold(frmZoomScreen& window)
    {
        screen_.setVideoPosition(0);
        runFor(50);
        shown_.clear();
        slowest_ = 0;
        expected_ = -1;
        auto* ff = window.findChild<PictureButton*>(QStringLiteral("Image_ff"));
        QTest::mousePress(ff, Qt::LeftButton, {}, {5, 5});
        runFor(kHoldMs);
        // Let go beside the button: no click, no sound.
        QTest::mouseRelease(ff, Qt::LeftButton, {}, {-5, -5});
        runFor(50);
        Hold result;
        if (shown_.size() >= 2)
            result.picturesASecond = (shown_.size() - 1) / (shown_.last() - shown_.first());
        result.slowestStep = expected_ >= 0 ? kHoldMs / 1e3 : slowest_;
        return result;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const double now = clock_.nsecsElapsed() / 1e9;
        if (watched == &timer_ && event->type() == QEvent::Timer)
            tickStart_ = now;
        if (watched == surface_ && event->type() == QEvent::Paint && expected_ >= 0 &&
            sample::readFrameCode(surface_->frame()) == expected_) {
            slowest_ = std::max(slowest_, now - tickStart_);
            shown_.append(now);
            expected_ = -1;
        }
        return false;
    }

private:
    QTimer& timer_;
    screenVer2& screen_;
    mpv::MpvVideoSurface* surface_ = nullptr;
    QElapsedTimer clock_;
    double tickStart_ = 0;
    double slowest_ = 0;
    // The frame the last step moved to, until it is painted; -1 then.
    int expected_ = -1;
    QList<double> shown_;
};

// Runs the comparisons while the zoom screen is open, then closes it.
class MeasuringPresenter : public MessagePresenter {
public:
    std::function<void(QDialog&)> whileOpen;
    MessageAnswer showMessage(const Message& message) override
    {
        std::fprintf(stderr, "message: %s: %s\n", qPrintable(message.title), qPrintable(message.text));
        return MessageAnswer::Ok;
    }
    void showModal(QDialog& window) override
    {
        window.show();
        whileOpen(window);
        window.hide();
    }
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }
};

void writeSkin(const test::TestTitle& title)
{
    title.writeFile(QStringLiteral("data3\\ax_console_1_video.kiv"), test::pngPicture({576, 496}, Qt::darkBlue));
    title.writeFile(QStringLiteral("data3\\b\\b_covers.kiv"), test::pngPicture({460, 64}, Qt::darkGray));
    title.writeFile(QStringLiteral("data3\\loading.kiv"), test::pngPicture({320, 240}, Qt::darkRed));
    for (int button = 1; button <= 9; ++button) {
        for (const char* look : {"up", "down"})
            title.writeFile(QStringLiteral("data3\\b\\c1_b%1_%2.kiv").arg(button).arg(QLatin1String(look)),
                            test::pngPicture({50, 60}, Qt::gray));
    }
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
    std::setlocale(LC_NUMERIC, "C");
    const std::string filter = bench::filterArgument(argc, argv);

    test::TestTitle title(temp.filePath(QStringLiteral("title")));
    title.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Bench"));
    title.addText(QStringLiteral("ax_type3_pages_media"), QStringLiteral("%1 / %2"));
    writeSkin(title);
    sample::VideoOptions options;
    options.size = {160, 120};
    options.framesPerSecond = kFramesPerSecond;
    options.seconds = 30; // wound through at about 12 s a second of holding
    QDir().mkpath(title.appPath() + QStringLiteral("zoom"));
    const QString videoProblem = sample::writeVideo(title.appPath() + QStringLiteral("zoom/vlong.kiv"), options);

    MeasuringPresenter presenter;
    ScopedService<MessagePresenter> presenterInstalled(presenter);
    fake::FakeSoundSystem sounds;
    ScopedService<SoundSystem> soundsInstalled(sounds);
    mpv::MpvMediaPlayers players(mpv::MpvOptions{{"ao", "null"}});
    ScopedService<MediaPlayers> playersInstalled(players);

    int status = 0;
    presenter.whileOpen = [&](QDialog& dialog) {
        auto& window = static_cast<frmZoomScreen&>(dialog);
        auto* screen = window.findChild<screenVer2*>(QStringLiteral("thescreen"));
        screen->vid_pause(); // waits for the player to load the video
        WindWatch watch(*window.findChild<QTimer*>(QStringLiteral("Timer_timer")), *screen);
        const auto compare = [](const char* name, double baseline, std::function<double()> subject, double goal) {
            bench::Comparison comparison;
            comparison.title = name;
            comparison.baseline = [baseline] { return baseline; };
            comparison.subject = std::move(subject);
            comparison.goal = goal;
            return comparison;
        };
        std::vector<bench::Comparison> comparisons{
            compare(
                "held wind button: pictures shown a second / 12", kStepsASecond,
                [&] { return watch.hold(window).picturesASecond; }, 1.0),
            compare(
                "held wind button: slowest tick to its picture / 10 ms", kStepBudget,
                [&] { return watch.hold(window).slowestStep; }, 1.0),
        };
        comparisons[0].higherIsBetter = true;
        comparisons[0].unit = "/s";
        if (!videoProblem.isEmpty()) {
            for (bench::Comparison& c : comparisons)
                c.skipped = "no test video: " + videoProblem.toStdString();
        }
        status = bench::runComparisons(comparisons, filter);
    };

    KIVDatabase db;
    db.start(title.appPath());
    typeScreen media{{{QStringLiteral("A long video"), QStringLiteral("v"), QStringLiteral("long.kiv"), 0}}, 1};
    float position = 0;
    frmZoomScreen window;
    window.start(db, title.appPath(), QString(), media, position, QStringLiteral("zoom\\"), QString(), QString());
    return status;
}
