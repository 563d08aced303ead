// The browser area on Qt WebEngine, offscreen: local pages, rewritten
// pages, the empty page, followed links, and no network.
#include "platform/webengine/WebEngineView.h"

#include "platform/webengine/NetworkBlocker.h"
#include "platform/webengine/WebEngineViewFactory.h"
#include "support/TestFiles.h"
#include "support/WebViewWait.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTemporaryDir>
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
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray remote = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
    const QString page = write(QStringLiteral("remote.htm"),
                               "<link rel=\"stylesheet\" href=\"" + remote + "/style.css\"><img src=\"" + remote +
                                   "/picture.png\"><iframe src=\"" + remote + "/frame\"></iframe><script src=\"" +
                                   remote + "/script.js\"></script><title>local</title>");
    view_->navigate(page);
    ASSERT_TRUE(loaded());
    // The page itself sends the view to the network.
    const QString leave = write(QStringLiteral("leave.htm"), "<script>location.href = '" + remote + "/away';</script>");
    view_->navigate(leave);
    ASSERT_TRUE(waitForStatus(*view_, [](const WebView::Status& status) {
        return status.address.startsWith(QLatin1String("http:"));
    })) << view_->status().address.toStdString();
    ASSERT_TRUE(loaded(WebView::Load::Failed));
    EXPECT_EQ(view_->status().address, QString::fromLatin1(remote + "/away"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(server.hasPendingConnections());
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
