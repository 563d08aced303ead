// The browser area on Qt WebEngine, offscreen: local pages, rewritten
// pages, the empty page, followed links, and no network.
#include "platform/webengine/WebEngineView.h"

#include "platform/webengine/NetworkBlocker.h"
#include "platform/webengine/WebEngineViewFactory.h"
#include "support/LoopbackListener.h"
#include "support/ScopedVariable.h"
#include "support/SkinPictures.h"
#include "support/TestFiles.h"
#include "support/WebViewWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kiv::test {
namespace {

using webengine::NetworkBlocker;
using webengine::WebEngineViewFactory;

class WebEngineViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString problem = WebEngineViewFactory::startProblem();
        if (!problem.isEmpty())
            GTEST_SKIP() << "WebEngine cannot start here: " << problem.toStdString();
        window_.resize(600, 500);
        view_ = factory_.createView(&window_);
        view_->setGeometry(44, 39, 485, 365);
        view_->show();
        window_.show();
    }

    QString write(const QString& name, const QByteArray& html) const
    {
        const QString path = folder_.filePath(name);
        writeTestFile(path, html);
        return path;
    }

    bool loaded(WebView::Load expected = WebView::Load::Loaded) { return waitForLoad(*view_, expected); }

    QString title() const { return view_->findChild<QWebEngineView*>()->title(); }

    QTemporaryDir folder_;
    WebEngineViewFactory factory_;
    QWidget window_;
    WebView* view_ = nullptr;
};

TEST_F(WebEngineViewTest, ShowsALocalPageAndReportsItsPath)
{
    EXPECT_EQ(view_->status(), (WebView::Status{QString(), WebView::Load::None}));
    const QString page = write(QStringLiteral("page.htm"), "<meta charset=\"utf-8\"><title>Zoë scores €3</title>");
    view_->navigate(page);
    EXPECT_EQ(view_->status(), (WebView::Status{page, WebView::Load::Loading}));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(view_->status().address, page);
    EXPECT_EQ(title(), QStringLiteral("Zoë scores €3"));
    // Chromium's sandbox cannot run for root; everyone else keeps it.
    if (::geteuid() == 0) {
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
    }
}

TEST_F(WebEngineViewTest, ARewrittenPageShowsAgainUnderTheSamePath)
{
    const QString page = write(QStringLiteral("spon1.htm"), "<title>first</title>");
    view_->navigate(page);
    ASSERT_TRUE(loaded());
    write(QStringLiteral("spon1.htm"), "<title>second</title>");
    view_->navigate(page);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(title(), QStringLiteral("second"));
}

TEST_F(WebEngineViewTest, TheEmptyPageAndAMissingFile)
{
    const QString missing = folder_.filePath(QStringLiteral("missing.htm"));
    view_->navigate(missing);
    ASSERT_TRUE(loaded(WebView::Load::Failed));
    EXPECT_EQ(view_->status().address, missing);
    view_->navigateToEmpty();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(view_->status().address, QString());
}

TEST_F(WebEngineViewTest, ALinkFollowedInThePageIsTheNewAddress)
{
    const QString next = write(QStringLiteral("next.htm"), "<title>next</title>");
    const QString first = write(QStringLiteral("first.htm"), "<body onload=\"document.getElementById('l').click()\">"
                                                             "<a id=\"l\" href=\"next.htm\">on</a></body>");
    view_->navigate(first);
    ASSERT_TRUE(waitForStatus(*view_, [&](const WebView::Status& status) {
        return status == WebView::Status{next, WebView::Load::Loaded};
    })) << view_->status().address.toStdString();
    EXPECT_EQ(title(), QStringLiteral("next"));
}

TEST_F(WebEngineViewTest, NetworkAddressesAreNeverReached)
{
    LoopbackListener listener;
    ASSERT_TRUE(listener.listening());
    const QByteArray remote = "http://" + listener.address();
    const QString page = write(QStringLiteral("remote.htm"),
                               "<link rel=\"stylesheet\" href=\"" + remote + "/style.css\"><img src=\"" + remote +
                                   "/picture.png\"><iframe src=\"" + remote + "/frame\"></iframe><script src=\"" +
                                   remote + "/script.js\"></script><title>local</title>");
    view_->navigate(page);
    ASSERT_TRUE(loaded());
    QCoreApplication::processEvents();
    EXPECT_EQ(listener.connections(), 0);
}

// A page that sends itself elsewhere (a network address, a file outside
// its folder, a new window) stays where it is, and so does its status.
TEST_F(WebEngineViewTest, ThePageStaysWhereItIs)
{
    LoopbackListener listener;
    ASSERT_TRUE(listener.listening());
    QTemporaryDir elsewhere;
    const QString secret = QDir(elsewhere.path()).filePath(QStringLiteral("secret.htm"));
    ASSERT_TRUE(writeTestFile(secret, "<title>SECRET-5e1d</title>"));
    const QByteArray away[] = {"http://" + listener.address() + "/away", QUrl::fromLocalFile(secret).toEncoded(),
                               "view-source:" + QUrl::fromLocalFile(secret).toEncoded()};
    QByteArray script = "<title>here</title><a id=\"link\" href=\"" + away[1] +
                        "\">out</a><script>\n"
                        "const steps = [\n";
    for (const QByteArray& target : away)
        script += "  () => { location.href = '" + target + "'; },\n";
    script += "  () => { document.getElementById('link').click(); },\n"
              "  () => { document.title = String(window.open('" +
              away[0] +
              "')); },\n"
              "  () => { history.pushState({}, '', '" +
              away[1] +
              "'); },\n"
              "];\n"
              "let step = 0;\n"
              "const next = () => { if (step < steps.length) { try { steps[step++](); } catch (e) {} "
              "setTimeout(next, 150); } else { document.title = 'stayed ' + document.title; } };\n"
              "window.onload = () => setTimeout(next, 0);\n"
              "</script>";
    const QString leave = write(QStringLiteral("leave.htm"), script);
    view_->navigate(leave);
    ASSERT_TRUE(loaded());
    QSignalSpy changes(view_, &WebView::statusChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return title().startsWith(QLatin1String("stayed")); }, 20000))
        << title().toStdString();
    EXPECT_EQ(title(), QStringLiteral("stayed null"));
    EXPECT_EQ(view_->status(), (WebView::Status{leave, WebView::Load::Loaded}));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(listener.connections(), 0);
}

// A message page of the library's, written into the user's private runtime
// folder with the title folder as its base, shows the title's pictures but
// reads nothing else of that private folder.
TEST_F(WebEngineViewTest, AMessagePageReadsItsTitleNotItsFolder)
{
    const ScopedVariable runtime("XDG_RUNTIME_DIR", QFile::encodeName(folder_.filePath(QStringLiteral("runtime"))));
    ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("runtime")));
    write(QStringLiteral("title/data3/logo.kiv"), pngPicture({8, 8}, Qt::red));
    write(QStringLiteral("runtime/other.png"), pngPicture({8, 8}, Qt::red));
    const QByteArray base = QUrl::fromLocalFile(folder_.filePath(QStringLiteral("title/"))).toEncoded();
    const QByteArray other = QUrl::fromLocalFile(folder_.filePath(QStringLiteral("runtime/other.png"))).toEncoded();
    const QString page =
        write(QStringLiteral("runtime/spon1-x.htm"),
              "<meta charset=\"utf-8\"><base href=\"" + base +
                  "\"><title>start</title><script>\n"
                  "const seen = [];\n"
                  "const look = (name, url) => { const picture = new Image(); picture.onload = () => { seen.push(name "
                  "+ ' shown');"
                  " if (seen.length === 2) document.title = seen.sort().join(', '); }; picture.onerror = () => {"
                  " seen.push(name + ' refused'); if (seen.length === 2) document.title = seen.sort().join(', '); };"
                  " picture.src = url; };\n"
                  "look('logo', 'data3/logo.kiv'); look('other', '" +
                  other + "');\n</script>");
    view_->navigate(page);
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(QTest::qWaitFor([&] { return title() != QLatin1String("start"); }, 20000));
    EXPECT_EQ(title(), QStringLiteral("logo shown, other refused"));
}

TEST(NetworkBlockerTest, OnlyLocalFilesAndPageDataPass)
{
    const std::pair<const char*, bool> cases[] = {
        {"file:///title/help/info.htm", true}, {"data:text/html,hi", true},    {"about:blank", true},
        {"blob:file:///1234", true},           {"http://example.com/", false}, {"https://example.com/", false},
        {"ftp://example.com/", false},         {"ws://example.com/", false},   {"wss://example.com/", false},
        {"gopher://example.com/", false},      {"chrome://gpu", false},
    };
    for (auto [url, allowed] : cases)
        EXPECT_EQ(NetworkBlocker::allows(QUrl(QString::fromLatin1(url))), allowed) << url;
}

} // namespace
} // namespace kiv::test
