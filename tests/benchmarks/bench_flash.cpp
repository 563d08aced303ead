// Costs of Flash animations, each beside a baseline measured in the same
// run (rounds alternate baseline and subject; medians reported):
// - from the video player's start() to the animation's first frame shown,
//   against a bare WebEngine page running the same Ruffle on the same file
//   (goal <= 1.2x);
// - one frame step, from the Flash player's forward or back to the frame
//   shown, against a budget of 50 ms.
// A frame counts as shown when a picture of the widget shows its number.
// Pass a word to run only the comparisons whose title holds it.
#include "RatioReport.h"

#include "platform/ruffle/FlashRuntime.h"
#include "platform/ruffle/RuffleFlashPlayers.h"
#include "support/FlashFrames.h"
#include "support/SkinPictures.h"
#include "support/TestFiles.h"
#include "support/TestTitle.h"
#include "swf/NumberedMovie.h"
#include "video/KIVVideoPlayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineView>
#include <unistd.h>

namespace {

using kiv::swf::NumberedMovie;

constexpr int kLimitMs = 30000;
constexpr int kSteps = 10;
const QSize kSize(320, 240);

// Slow enough that the first frame stays up long after it is first shown.
NumberedMovie firstFrameMovie()
{
    NumberedMovie movie;
    movie.frames = 10;
    movie.framesPerSecond = 2;
    return movie;
}

double seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// A page that does no more than Ruffle's own example: a player made in
// the page, loading the movie, with the Flash player page's configuration.
QByteArray barePage(const QString& ruffle, const QString& movie)
{
    return QStringLiteral(
               "<!doctype html><html><head><meta charset=\"utf-8\"><style>html,body{margin:0;width:100%;"
               "height:100%;overflow:hidden;background:#000}ruffle-player{display:block;width:100%;height:100%}"
               "</style><script>window.RufflePlayer={config:{polyfills:false,autoplay:\"on\",unmuteOverlay:"
               "\"hidden\",splashScreen:false,contextMenu:\"off\",letterbox:\"off\",warnOnUnsupportedContent:false,"
               "preferredRenderer:\"canvas\",logLevel:\"error\"}};</script><script src=\"%1\"></script></head>"
               "<body><script>const player=window.RufflePlayer.newest().createPlayer();"
               "document.body.appendChild(player);player.ruffle().load({url:\"%2\"});</script></body></html>")
        .arg(QUrl::fromLocalFile(ruffle).toString(QUrl::FullyEncoded),
             QUrl::fromLocalFile(movie).toString(QUrl::FullyEncoded))
        .toUtf8();
}

double bareFirstFrame(const QString& page, const NumberedMovie& movie)
{
    QWebEngineView view;
    view.resize(kSize);
    view.show();
    QElapsedTimer timer;
    timer.start();
    view.load(QUrl::fromLocalFile(page));
    kiv::test::waitUntil([&] { return kiv::test::flashFrameShown(view, view.rect(), movie) == 0; }, kLimitMs);
    return seconds(timer);
}

double playerFirstFrame(const QString& appPath, const QString& file, const NumberedMovie& movie)
{
    kiv::KIVVideoPlayer player;
    player.resize(kSize);
    player.show();
    QElapsedTimer timer;
    timer.start();
    player.start(appPath, file, true);
    kiv::test::waitUntil([&] { return kiv::test::flashFrameShown(player, player.rect(), movie) == 0; }, kLimitMs);
    return seconds(timer);
}

// A Flash player with a movie loaded and stopped, stepped forward and back
// in turns.
class Stepping {
public:
    Stepping(kiv::FlashPlayers& players, const QString& file, const NumberedMovie& movie) : movie_(movie)
    {
        window_.resize(kSize);
        player_ = players.create(window_);
        player_->setGeometry(window_.rect());
        player_->setVisible(true);
        window_.show();
        player_->setMovie(file);
        kiv::test::waitUntil([&] { return shown() == 0; }, kLimitMs);
    }
    ~Stepping() { player_.reset(); }

    // Seconds from a step to its frame shown.
    double step()
    {
        forward_ = !forward_;
        const int target = forward_ ? 1 : 0;
        QElapsedTimer timer;
        timer.start();
        if (forward_)
            player_->forward();
        else
            player_->back();
        kiv::test::waitUntil([&] { return shown() == target; }, kLimitMs);
        return seconds(timer);
    }

private:
    int shown() { return kiv::test::flashFrameShown(window_, window_.rect(), movie_); }

    NumberedMovie movie_;
    QWidget window_;
    std::unique_ptr<kiv::FlashPlayer> player_;
    bool forward_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("machine.json"))));
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("user.json"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temp.path()));
    // The bare page may be the first to start WebEngine, whose sandbox
    // cannot run for root.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const std::string filter = kiv::bench::filterArgument(argc, argv);

    kiv::test::TestTitle title(temp.filePath(QStringLiteral("title")));
    title.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Bench"));
    title.writeFile(QStringLiteral("res\\loading.kiv"), kiv::test::pngPicture(kSize, Qt::darkGray));
    const NumberedMovie first = firstFrameMovie();
    title.writeFile(QStringLiteral("media\\first.kiv"), first.movie());
    const NumberedMovie stepped;
    title.writeFile(QStringLiteral("media\\stepped.kiv"), stepped.movie());
    const QString appPath = title.appPath();
    const QString firstFile = appPath + QStringLiteral("media/first.kiv");
    const QString page = temp.filePath(QStringLiteral("bare.html"));
    kiv::test::writeTestFile(
        page,
        barePage(QDir(kiv::ruffle::FlashRuntime::folder()).filePath(QStringLiteral("ruffle/ruffle.js")), firstFile));

    const std::string problem = kiv::ruffle::RuffleFlashPlayers::startProblem().toStdString();
    kiv::ruffle::RuffleFlashPlayers players;
    const kiv::ScopedService<kiv::FlashPlayers> installed(players);
    std::unique_ptr<Stepping> stepping;
    const auto steps = [&] {
        if (!stepping)
            stepping = std::make_unique<Stepping>(players, appPath + QStringLiteral("media/stepped.kiv"), stepped);
        double total = 0;
        for (int i = 0; i < kSteps; ++i)
            total += stepping->step();
        return total / kSteps;
    };

    const std::vector<kiv::bench::Comparison> comparisons{
        {.title = "start to first frame shown / bare Ruffle page",
         .baseline = [&] { return bareFirstFrame(page, first); },
         .subject = [&] { return playerFirstFrame(appPath, firstFile, first); },
         .goal = 1.2,
         .skipped = problem},
        {.title = "one frame step to shown / 50 ms budget",
         .baseline = [] { return 0.05; },
         .subject = steps,
         .goal = 1.0,
         .skipped = problem},
    };
    const int status = kiv::bench::runComparisons(comparisons, filter);
    stepping.reset();
    return status;
}
