// kiv-sample-host: the sample title, a title of its own made of the
// library's controls on screens designed in .ui files. With a display it is
// a title a person clicks through; without one it walks every screen and
// writes a picture of each, and of each window the screen's buttons open.
#include "host/ScreenWalk.h"
#include "host/SnapshotPresenter.h"
#include "host/TitleScreen.h"
#include "host/TitleWindow.h"

#include <KIVCommon2/common/KIVDatabase.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTimer>

#include <clocale>
#include <cstdio>

using namespace kiv::sample;

namespace {

const char kUsage[] = "Usage: kiv-sample-host TITLE_FOLDER [--screenshots DIR | --first-screen | --memory]\n"
                      "\n"
                      "Runs the sample title in TITLE_FOLDER (as written by kiv-sample-title).\n"
                      "\n"
                      "  --screenshots DIR  walk every screen, pressing each of its buttons, and\n"
                      "                     write a picture of each screen and of each window\n"
                      "                     opened into DIR (without a display: into\n"
                      "                     TITLE_FOLDER/../sample-screens unless DIR is given)\n"
                      "  --first-screen     end as soon as the start screen has been painted\n"
                      "  --memory           once the start screen has been painted, print the\n"
                      "                     resident memory (kB), visit every screen once, and\n"
                      "                     print it again: \"resident kB: FIRST EVERY\"\n";

// The resident memory of this process, in kB (0 where /proc is missing).
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The sample is no installed title: what it saves (the quiz's scores, the
// caption language) goes beside the program, in the build folder, unless
// the settings files are named in the environment.
void keepSettingsBesideTheProgram()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/sample-settings/");
    QDir().mkpath(folder);
    const std::pair<const char*, const char*> files[] = {{"KIV_USER_SETTINGS", "user-settings.json"},
                                                         {"KIV_MACHINE_SETTINGS", "machine-settings.json"}};
    for (const auto& [variable, name] : files) {
        if (qEnvironmentVariableIsEmpty(variable))
            qputenv(variable, QFile::encodeName(folder + QLatin1String(name)));
    }
}

// Without a display Qt's platform has no window to raise, shape or give
// the keyboard, and Qt WebEngine no OpenGL: Qt says so for every window and
// page (from the application's making on), which tells nothing about the
// title. Everything else still prints.
QtMessageHandler previousHandler = nullptr;

void quietHeadlessNoise()
{
    previousHandler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (TitleScreen::withoutDisplay() &&
                (message.startsWith(QLatin1String("This plugin does not support")) ||
                 message.startsWith(QLatin1String("WebEngineContext used before QtWebEngineCore::initialize()"))))
                return;
            previousHandler(type, context, message);
        });
}

// Calls `then` once, at the event loop after `widget` was first painted.
class OnFirstPaint : public QObject {
public:
    OnFirstPaint(QWidget& widget, std::function<void()> then) : QObject(&widget), then_(std::move(then))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* widget, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            widget->removeEventFilter(this);
            QTimer::singleShot(0, widget, then_);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// Every screen in turn: its picture after it has settled, then each of its
// buttons pressed once, the windows they open pictured by the presenter.
void pictureEveryScreen(TitleWindow& window, const QString& folder)
{
    QDir().mkpath(folder);
    SnapshotPresenter snapshots(folder);
    const kiv::ScopedService<kiv::MessagePresenter> installed(snapshots);
    int number = 0;
    walkEveryScreen(window, [&](TitleScreen& screen) {
        screen.prepareForPicture();
        const QString prefix = QStringLiteral("%1-%2").arg(++number, 2, 10, QLatin1Char('0')).arg(screen.name());
        const QString file = QDir(folder).absoluteFilePath(prefix + QStringLiteral(".png"));
        window.grab().save(file);
        std::printf("No display: screen \"%s\" written to %s\n", qPrintable(screen.name()), qPrintable(file));
        std::fflush(stdout);
        snapshots.setPrefix(prefix);
        for (QPushButton* button : screen.findChildren<QPushButton*>())
            button->click();
    });
}

} // namespace

int main(int argc, char** argv)
{
    quietHeadlessNoise();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The title's key is derived while the application and the first screen
    // are made.
    if (argc > 1 && argv[1][0] != '-')
        kiv::KIVDatabase::prepare(QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/'));
    // The library's web pages run on Qt WebEngine, which needs this before
    // the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Sample Rovers"));
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    std::setlocale(LC_NUMERIC, "C");
    const bool headless = TitleScreen::withoutDisplay();
    if (headless) {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
        qputenv("ALSOFT_LOGLEVEL", "0"); // OpenAL's own lines about a missing sound card
    }
    keepSettingsBesideTheProgram();

    QStringList args = app.arguments().mid(1);
    QString screenshots;
    const qsizetype option = args.indexOf(QStringLiteral("--screenshots"));
    if (option >= 0 && option + 1 < args.size()) {
        screenshots = args.at(option + 1);
        args.remove(option, 2);
    }
    const bool firstScreen = args.removeAll(QStringLiteral("--first-screen")) > 0;
    const bool memory = args.removeAll(QStringLiteral("--memory")) > 0;
    if (args.contains(QStringLiteral("--help"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString appPath = QDir(args[0]).absolutePath() + QLatin1Char('/');
    if (headless && screenshots.isEmpty())
        screenshots = QDir::cleanPath(QDir(args[0]).absoluteFilePath(QStringLiteral("../sample-screens")));

    TitleWindow window(appPath);
    if (firstScreen || memory) {
        new OnFirstPaint(window.screen(), [&window, memory] {
            if (memory) {
                const long first = residentKilobytes();
                walkEveryScreen(window, [](TitleScreen&) {});
                std::printf("resident kB: %ld %ld\n", first, residentKilobytes());
            }
            QCoreApplication::quit();
        });
        window.show();
        return app.exec();
    }
    window.show();
    if (screenshots.isEmpty())
        return app.exec();
    QCoreApplication::processEvents();
    pictureEveryScreen(window, screenshots);
    return 0;
}
