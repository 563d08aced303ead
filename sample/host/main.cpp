// kiv-sample-host: a small host application showing the library's
// components on the sample title. Without a display it renders every page
// to a PNG file instead.
#include "host/SampleHostPage.h"

#include <KIVCommon2/platform/MessagePresenter.h>
#include <KIVCommon2/platform/WebView.h>
#include <KIVCommon2/video/KIVVideoPlayer.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>

using namespace kiv::sample;

namespace {

// Let the pages of a window's browser areas load and paint, for a few
// seconds at most.
void settlePages(QWidget& window)
{
    const QList<kiv::WebView*> views = window.findChildren<kiv::WebView*>();
    if (views.isEmpty())
        return;
    QElapsedTimer waited;
    waited.start();
    const auto loading = [&views] {
        return std::any_of(views.begin(), views.end(),
                           [](const kiv::WebView* view) { return view->status().load == kiv::WebView::Load::Loading; });
    };
    QEventLoop loop;
    while (loading() && waited.elapsed() < 5000) {
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // A loaded page is painted at the next frames.
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
}

// Let a window's videos load and play a moment, so that its picture shows
// a frame of each rather than its loading picture.
void settleVideos(QWidget& window)
{
    const QList<kiv::KIVVideoPlayer*> players = window.findChildren<kiv::KIVVideoPlayer*>();
    if (std::none_of(players.begin(), players.end(), [](const QWidget* player) { return player->isVisible(); }))
        return;
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
}

// Without a display: every library window a page opens is written to a
// picture (cut to its shape) and closed unanswered; plain messages are
// printed and answered as a box closed without a choice (OK, else Cancel or
// No), so that a question asked again after each OK (the disc prompt) ends.
class SnapshotPresenter : public kiv::MessagePresenter {
public:
    explicit SnapshotPresenter(QString folder) : folder_(std::move(folder)) {}

    void setPrefix(const QString& prefix)
    {
        prefix_ = prefix;
        count_ = 0;
    }

    kiv::MessageAnswer showMessage(const kiv::Message& message) override
    {
        std::printf("  message \"%s\": %s\n", qPrintable(message.title), qPrintable(message.text));
        switch (message.buttons) {
        case kiv::MessageButtons::Ok: return kiv::MessageAnswer::Ok;
        case kiv::MessageButtons::OkCancel: return kiv::MessageAnswer::Cancel;
        case kiv::MessageButtons::YesNo: return kiv::MessageAnswer::No;
        }
        return kiv::MessageAnswer::Cancel;
    }

    void showModal(QDialog& window) override
    {
        window.show();
        QCoreApplication::processEvents();
        settlePages(window);
        settleVideos(window);
        QImage shaped(window.size(), QImage::Format_ARGB32);
        shaped.fill(Qt::transparent);
        {
            QPainter painter(&shaped);
            if (!window.mask().isEmpty())
                painter.setClipRegion(window.mask());
            painter.drawPixmap(0, 0, window.grab());
        }
        const QString file =
            QDir(folder_).absoluteFilePath(QStringLiteral("%1-window-%2.png").arg(prefix_).arg(++count_));
        shaped.save(file);
        std::printf("  window %s written to %s\n", window.metaObject()->className(), qPrintable(file));
        window.hide();
    }

    QAction* showPopupMenu(QMenu& menu, const QPoint& position) override
    {
        menu.popup(position);
        QCoreApplication::processEvents();
        const QString file =
            QDir(folder_).absoluteFilePath(QStringLiteral("%1-menu-%2.png").arg(prefix_).arg(++count_));
        menu.grab().save(file);
        std::printf("  menu written to %s\n", qPrintable(file));
        menu.hide();
        return nullptr;
    }

private:
    QString folder_;
    QString prefix_;
    int count_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const bool headless = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                          qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The library's web pages run on Qt WebEngine, which needs this before
    // the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Sample Rovers"));
    std::setlocale(LC_NUMERIC, "C");

    QStringList args = app.arguments().mid(1);
    QString screenshots;
    const qsizetype option = args.indexOf(QStringLiteral("--screenshots"));
    if (option >= 0 && option + 1 < args.size()) {
        screenshots = args.at(option + 1);
        args.remove(option, 2);
    }
    if (args.size() != 1) {
        std::fputs("Usage: kiv-sample-host TITLE_FOLDER [--screenshots DIR]\n", stderr);
        return 2;
    }
    const QString appPath = QDir(args[0]).absolutePath() + QLatin1Char('/');
    if (headless && screenshots.isEmpty())
        screenshots = QDir(args[0]).absoluteFilePath(QStringLiteral("../sample-screens"));

    QList<SampleHostPage> pages = SampleHostPage::all();
    std::sort(pages.begin(), pages.end(), [](const SampleHostPage& a, const SampleHostPage& b) {
        return a.order != b.order ? a.order < b.order : a.title < b.title;
    });
    QTabWidget window;
    window.setWindowTitle(QStringLiteral("KIVCommon2 sample host"));
    window.resize(900, 640);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(24, 24, 28));
    dark.setColor(QPalette::WindowText, Qt::white);
    for (const SampleHostPage& page : pages) {
        QWidget* widget = page.create(appPath);
        widget->setAutoFillBackground(true);
        widget->setPalette(dark);
        window.addTab(widget, page.title);
    }
    // The host's own buttons in the title's colours, beside the library's
    // skinned controls. Set on each button, so that the style reaches
    // nothing else (the library's windows keep their own looks).
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: white; font: 9pt 'Arial'; padding: 3px 8px; border: 2px solid #e6e6e6;"
            " border-radius: 11px; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #d43c46,"
            " stop: 1 #78121a); }"
            "QPushButton:hover { border-color: white; }"
            "QPushButton:pressed { background: #5a0c12; border-color: #ff9620; }"));

    if (screenshots.isEmpty()) {
        window.show();
        return app.exec();
    }
    QDir().mkpath(screenshots);
    window.show();
    SnapshotPresenter snapshots(screenshots);
    kiv::installService<kiv::MessagePresenter>(&snapshots);
    for (int i = 0; i < window.count(); ++i) {
        window.setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QString prefix =
            QStringLiteral("%1-%2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(pages[i].title.toLower().replace(' ', '-'));
        const QString file = QDir(screenshots).absoluteFilePath(prefix + QStringLiteral(".png"));
        window.grab().save(file);
        std::printf("No display: page \"%s\" written to %s\n", qPrintable(pages[i].title), qPrintable(file));
        // Press every button of the page once, so the windows it opens are
        // written too.
        snapshots.setPrefix(prefix);
        for (QPushButton* button : window.widget(i)->findChildren<QPushButton*>())
            button->click();
    }
    kiv::installService<kiv::MessagePresenter>(nullptr);
    return 0;
}
