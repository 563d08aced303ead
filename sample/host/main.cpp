// kiv-sample-host: a small host application showing the library's
// components on the sample title. Without a display it renders every page
// to a PNG file instead.
#include "host/SampleHostPage.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>

using namespace kiv::sample;

int main(int argc, char** argv)
{
    const bool headless = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                          qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    window.setFont(QFont(QStringLiteral("Arial"), 10));
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(24, 24, 28));
    dark.setColor(QPalette::WindowText, Qt::white);
    for (const SampleHostPage& page : pages) {
        QWidget* widget = page.create(appPath);
        widget->setAutoFillBackground(true);
        widget->setPalette(dark);
        window.addTab(widget, page.title);
    }

    if (screenshots.isEmpty()) {
        window.show();
        return app.exec();
    }
    QDir().mkpath(screenshots);
    window.show();
    for (int i = 0; i < window.count(); ++i) {
        window.setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QString file = QDir(screenshots)
                                 .absoluteFilePath(QStringLiteral("%1-%2.png")
                                                       .arg(i + 1, 2, 10, QLatin1Char('0'))
                                                       .arg(pages[i].title.toLower().replace(' ', '-')));
        window.grab().save(file);
        std::printf("No display: page \"%s\" written to %s\n", qPrintable(pages[i].title), qPrintable(file));
    }
    return 0;
}
