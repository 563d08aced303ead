// The page windows against bare browsers, each measured in the same run:
// showing a local page in the information window against a bare
// QWebEngineView loading the same file (goal: at most 1.2 times), the same
// on the text-browser fallback against a bare QTextBrowser (the whole
// window, whose skin pictures cost more than such a page, and the page alone
// in an open window), and paging one sponsor message (the page file
// rewritten and shown again) against a bare reload of an unchanged page.
//
//   bench_web [FILTER]   runs the comparisons whose title contains FILTER
#include "RatioReport.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "content/frmInfoWeb.h"
#include "content/frmWeb.h"
#include "platform/textbrowser/TextBrowserViewFactory.h"
#include "platform/webengine/WebEngineViewFactory.h"
#include "support/SkinPictures.h"
#include "support/SponsorMessages.h"
#include "support/TestTitle.h"
#include "support/WebViewWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QWebEngineView>

namespace {

using kiv::bench::Comparison;
using kiv::bench::secondsPerCall;

constexpr int kCalls = 5;
const QString kPage = QStringLiteral("help\\info.htm");

// A title with the page windows' skins, the information page and a set of
// sponsor messages.
void writeTitle(kiv::test::TestTitle& title)
{
    title.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Bench"));
    for (const char* background : {"ax_console_7_web", "ax_console_2_sponsmess"})
        title.writeFile(QStringLiteral("data3\\%1.kiv").arg(QLatin1String(background)),
                        kiv::test::pngPicture({576, 496}, QColor(150, 20, 30)));
    for (const char* button : {"c7_b1", "c2_b1", "c2_b2", "c2_b3"}) {
        for (const char* state : {"up", "down"})
            title.writeFile(QStringLiteral("data3\\b\\%1_%2.kiv").arg(QLatin1String(button), QLatin1String(state)),
                            kiv::test::pngPicture({63, 63}, Qt::white));
    }
    title.writeFile(kPage, "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Info</title></head><body>"
                           "<h2>About the Rovers</h2><p>Founded in 1889 by the workers of the rope factory.</p>"
                           "<p>Ground: <b>Ropewalk Park</b>.</p></body></html>");
    kiv::test::createMessageTable(title);
    for (int i = 1; i <= 20; ++i)
        kiv::test::addMessage(title, 2, QStringLiteral("2001-01-%1").arg(i, 2, 10, QLatin1Char('0')),
                              QStringLiteral("<h2>Message %1</h2><p>From our sponsor, Ropemakers' Bank.</p>").arg(i));
}

// Show the information page in its window until the browser has it.
void showInWindow(const QString& appPath)
{
    kiv::frmInfoWeb window;
    window.start(nullptr, appPath, kPage);
    window.show();
    kiv::test::waitForLoad(window.browser());
}

void showInBareWebEngine(const QString& file)
{
    QWebEngineView view;
    view.resize(485, 365);
    view.show();
    QEventLoop loop;
    QObject::connect(&view, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    view.load(QUrl::fromLocalFile(file));
    loop.exec();
}

void showInBareTextBrowser(const QString& file)
{
    QTextBrowser browser;
    browser.resize(485, 365);
    browser.show();
    browser.setSource(QUrl::fromLocalFile(file));
    QCoreApplication::processEvents();
}

// Alternates next and previous, so that each call shows another message.
class MessagePaging {
public:
    explicit MessagePaging(const QString& appPath)
    {
        db_.start(appPath);
        window_.start(db_, appPath, 2);
        window_.show();
        kiv::test::waitForLoad(window_.browser());
    }
    void page()
    {
        QTest::mouseClick(window_.button(forward_ ? QStringLiteral("next") : QStringLiteral("prev")), Qt::LeftButton,
                          {}, {5, 5});
        forward_ = !forward_;
        kiv::test::waitForLoad(window_.browser());
    }

private:
    kiv::KIVDatabase db_;
    kiv::frmWeb window_;
    bool forward_ = false;
};

class BareReload {
public:
    explicit BareReload(const QString& file)
    {
        view_.resize(485, 365);
        view_.show();
        QObject::connect(&view_, &QWebEngineView::loadFinished, &loop_, &QEventLoop::quit);
        view_.load(QUrl::fromLocalFile(file));
        loop_.exec();
    }
    void reload()
    {
        view_.reload();
        loop_.exec();
    }

private:
    QWebEngineView view_;
    QEventLoop loop_;
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("machine.json"))));
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(temp.filePath(QStringLiteral("user.json"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temp.path()));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    kiv::test::TestTitle title(temp.filePath(QStringLiteral("title")));
    writeTitle(title);
    const QString appPath = title.appPath();
    const QString file = appPath + QStringLiteral("help/info.htm");

    const QString problem = kiv::webengine::WebEngineViewFactory::startProblem();
    kiv::webengine::WebEngineViewFactory webEngine;
    kiv::textbrowser::TextBrowserViewFactory textBrowser;
    const auto with = [](kiv::WebViewFactory& views, std::function<void()> act) {
        return [&views, act] {
            kiv::ScopedService<kiv::WebViewFactory> installed(views);
            return secondsPerCall(act, kCalls);
        };
    };
    std::unique_ptr<MessagePaging> paging;
    std::unique_ptr<BareReload> reload;
    if (problem.isEmpty()) {
        kiv::ScopedService<kiv::WebViewFactory> installed(webEngine);
        paging = std::make_unique<MessagePaging>(appPath);
        reload = std::make_unique<BareReload>(file);
    }

    // The page alone, in an open window's browser area.
    QWidget openWindow;
    openWindow.resize(576, 496);
    kiv::WebView* area = textBrowser.createView(&openWindow);
    area->setGeometry(44, 39, 485, 365);
    area->show();
    openWindow.show();
    QTextBrowser bare;
    bare.resize(485, 365);
    bare.show();

    const std::string cannotStart = problem.toStdString();
    const std::vector<Comparison> comparisons{
        {.title = "local page: information window / bare QWebEngineView",
         .baseline = [&] { return secondsPerCall([&] { showInBareWebEngine(file); }, kCalls); },
         .subject = with(webEngine, [&] { showInWindow(appPath); }),
         .goal = 1.2,
         .skipped = cannotStart},
        {.title = "local page: information window (text browser) / bare QTextBrowser",
         .baseline = [&] { return secondsPerCall([&] { showInBareTextBrowser(file); }, kCalls); },
         .subject = with(textBrowser, [&] { showInWindow(appPath); }),
         .skipped = {}},
        {.title = "local page in an open window: text browser area / bare QTextBrowser",
         .baseline =
             [&] {
                 return secondsPerCall([&] {
                     bare.setSource(QUrl::fromLocalFile(file));
                     bare.reload();
                 });
             },
         .subject = [&] { return secondsPerCall([&] { area->navigate(file); }); },
         .skipped = {}},
        {.title = "one sponsor message paged / bare reload of an unchanged page",
         .baseline = [&] { return secondsPerCall([&] { reload->reload(); }, kCalls); },
         .subject = with(webEngine, [&] { paging->page(); }),
         .skipped = cannotStart},
    };
    return kiv::bench::runComparisons(comparisons, kiv::bench::filterArgument(argc, argv));
}
