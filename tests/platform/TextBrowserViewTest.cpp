// The light browser area on Qt's rich text browser: pages, their base,
// links, and no file outside what the page may read.
#include "platform/textbrowser/TextBrowserView.h"

#include "platform/textbrowser/TextBrowserViewFactory.h"
#include "support/ScopedVariable.h"
#include "support/SkinPictures.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

class TextBrowserViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(600, 500);
        view_ = textbrowser::TextBrowserViewFactory().createView(&window_);
        view_->setGeometry(44, 39, 485, 365);
    }

    QString write(const QString& name, const QByteArray& contents) const
    {
        const QString path = folder_.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeTestFile(path, contents);
        return path;
    }

    QTextBrowser& browser() const { return *view_->findChild<QTextBrowser*>(); }
    QString text() const { return browser().toPlainText(); }

    QTemporaryDir folder_;
    QWidget window_;
    WebView* view_ = nullptr;
};

TEST_F(TextBrowserViewTest, ShowsLocalPagesAtOnceAndRewrittenOnesAgain)
{
    EXPECT_TRUE(view_->isHidden());
    const QString page = write(QStringLiteral("spon1.htm"), "<meta charset=\"utf-8\"><p>Zoë scores €3</p>");
    view_->navigate(page);
    EXPECT_EQ(view_->status(), (WebView::Status{page, WebView::Load::Loaded}));
    EXPECT_EQ(text(), QStringLiteral("Zoë scores €3"));
    write(QStringLiteral("spon1.htm"), "<p>second</p>");
    view_->navigate(page);
    EXPECT_EQ(text(), QStringLiteral("second"));
}

TEST_F(TextBrowserViewTest, TheEmptyPageAndAMissingFile)
{
    view_->navigate(write(QStringLiteral("page.htm"), "<p>page</p>"));
    const QString missing = folder_.filePath(QStringLiteral("missing.htm"));
    view_->navigate(missing);
    EXPECT_EQ(view_->status(), (WebView::Status{missing, WebView::Load::Failed}));
    EXPECT_EQ(text(), QString());
    view_->navigate(write(QStringLiteral("page.htm"), "<p>page</p>"));
    view_->navigateToEmpty();
    EXPECT_EQ(view_->status(), (WebView::Status{QString(), WebView::Load::Loaded}));
    EXPECT_EQ(text(), QString());
}

TEST_F(TextBrowserViewTest, RelativeAddressesFollowTheBaseOfThePage)
{
    // A page written away from the title, into the user's private runtime
    // folder, as the library's message pages are.
    const ScopedVariable runtime("XDG_RUNTIME_DIR", QFile::encodeName(folder_.filePath(QStringLiteral("runtime"))));
    write(QStringLiteral("title/data3/logo.kiv"), pngPicture({40, 40}, Qt::red));
    const QString base =
        QString::fromLatin1(QUrl::fromLocalFile(folder_.filePath(QStringLiteral("title/"))).toEncoded());
    const QString page =
        write(QStringLiteral("runtime/spon2.htm"), "<meta charset=\"utf-8\"><base href=\"" + base.toUtf8() +
                                                       "\"><img src=\"data3/logo.kiv\" width=\"40\" height=\"40\">");
    view_->navigate(page);
    view_->show();
    window_.show();
    QImage shown(view_->size(), QImage::Format_RGB32);
    view_->render(&shown);
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::red));
}

TEST_F(TextBrowserViewTest, LinksAreFollowedToLocalPagesOnly)
{
    const QString next = write(QStringLiteral("next.htm"), "<p>next</p>");
    const QString first = write(QStringLiteral("first.htm"), "<a href=\"next.htm\">on</a>");
    view_->navigate(first);
    QMetaObject::invokeMethod(&browser(), "anchorClicked", Q_ARG(QUrl, QUrl(QStringLiteral("http://example.com/"))));
    EXPECT_EQ(view_->status().address, first) << "a network address stays unanswered";
    QMetaObject::invokeMethod(&browser(), "anchorClicked", Q_ARG(QUrl, QUrl(QStringLiteral("next.htm"))));
    EXPECT_EQ(view_->status(), (WebView::Status{next, WebView::Load::Loaded}));
    EXPECT_EQ(text(), QStringLiteral("next"));
}

// A page, its pictures and its links reach only the files of its own
// folder: a picture elsewhere shows as missing, a link elsewhere stays
// unanswered, and a <base href> of a title's page moves nothing.
TEST_F(TextBrowserViewTest, NothingOutsideThePagesFolderIsRead)
{
    QTemporaryDir elsewhere;
    const QString secretPage = QDir(elsewhere.path()).filePath(QStringLiteral("secret.htm"));
    const QString secretPicture = QDir(elsewhere.path()).filePath(QStringLiteral("secret.png"));
    ASSERT_TRUE(writeTestFile(secretPage, "<p>SECRET-7c41</p>"));
    ASSERT_TRUE(writeTestFile(secretPicture, pngPicture({40, 40}, Qt::red)));
    const QByteArray away = QUrl::fromLocalFile(elsewhere.path() + QLatin1Char('/')).toEncoded();
    const QByteArray picture = QUrl::fromLocalFile(secretPicture).toEncoded();
    const QString pages[] = {
        write(QStringLiteral("title/absolute.htm"), "<img src=\"" + picture + "\" width=\"40\" height=\"40\">"),
        write(QStringLiteral("title/based.htm"),
              "<base href=\"" + away + "\"><img src=\"secret.png\" width=\"40\" height=\"40\">"),
        write(QStringLiteral("title/parent.htm"), "<img src=\"../../" +
                                                      elsewhere.path().section(QLatin1Char('/'), -1).toUtf8() +
                                                      "/secret.png\" width=\"40\" height=\"40\">"),
    };
    view_->show();
    window_.show();
    for (const QString& page : pages) {
        view_->navigate(page);
        EXPECT_EQ(view_->status(), (WebView::Status{page, WebView::Load::Loaded}));
        QImage shown(view_->size(), QImage::Format_RGB32);
        view_->render(&shown);
        EXPECT_NE(shown.pixelColor(20, 20), QColor(Qt::red)) << page.toStdString();
    }
    const QString first = write(QStringLiteral("title/first.htm"), "<p>first</p>");
    view_->navigate(first);
    for (const QUrl& link : {QUrl::fromLocalFile(secretPage), QUrl(QStringLiteral("../secret.htm")),
                             QUrl(QString::fromUtf8(away + "secret.htm"))}) {
        QMetaObject::invokeMethod(&browser(), "anchorClicked", Q_ARG(QUrl, link));
        EXPECT_EQ(view_->status(), (WebView::Status{first, WebView::Load::Loaded})) << link.toString().toStdString();
        EXPECT_EQ(text(), QStringLiteral("first"));
    }
}

} // namespace
} // namespace kiv::test
