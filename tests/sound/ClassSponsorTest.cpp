// Paging through a set of messages and the page file each one is written to.
#include "sound/ClassSponsor.h"

#include "common/KIVDatabase.h"
#include "support/KivTest.h"
#include "support/SponsorMessages.h"
#include "support/TestTitle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace kiv::test {
namespace {

// Each test gets a temporary title folder with an empty message table and a runtime folder of its
// own, so it can list exactly which page files a ClassSponsor leaves behind. Messages go in
// through title_, and the pager reads them back through db().
class ClassSponsorTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        // Kept before the variable is overwritten, because the environment belongs to the whole
        // process and would carry over into later tests. TearDown puts it back.
        previousRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        QDir().mkpath(tempPath(QStringLiteral("runtime")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tempPath(QStringLiteral("runtime"))));
        // The title has to exist before the two lines below, which create the table in it and take
        // its path.
        title_ = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        createMessageTable(*title_);
        app_ = title_->appPath();
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", previousRuntime_);
        KivTest::TearDown();
    }

    // Opens the title's database on the first call and hands back the same connection afterwards.
    // The tests add their messages first and call this as they start a pager, so two pagers in one
    // test share one connection.
    KIVDatabase& db()
    {
        if (!db_.getDB())
            db_.start(app_);
        return db_;
    }

    // What goes before every message in its page.
    QString head() const
    {
        // The base is the title folder as a file URL, against which a browser resolves relative
        // links in a message. The encoded form is percent-escaped ASCII, so reading it as Latin-1
        // loses nothing.
        return QStringLiteral("<meta charset=\"utf-8\">\r\n<base href=\"%1\">\r\n")
            .arg(QString::fromLatin1(QUrl::fromLocalFile(app_).toEncoded()));
    }

    static QString page(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives a marker instead of an empty string, so a failed
        // comparison says what went wrong.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(no file)");
    }

    // The message a page shows: its text after the head, without the line end.
    QString shown(const QString& path) const
    {
        // Checks the frame before cutting it away. With a file of head, "C" and a line end, mid()
        // leaves "C\r\n" and chopped(2) leaves "C". A page framed differently comes back whole
        // inside the marker, so the failed comparison prints it.
        const QString text = page(path);
        if (!text.startsWith(head()) || !text.endsWith(QStringLiteral("\r\n")))
            return QStringLiteral("(not a page: %1)").arg(text);
        return text.mid(head().size()).chopped(2);
    }

    QByteArray previousRuntime_;
    std::unique_ptr<TestTitle> title_;
    QString app_;
    // Declared after title_ and therefore destroyed before it, as members go in reverse order.
    KIVDatabase db_;
};

TEST_F(ClassSponsorTest, PagesFromTheNewestToTheOldestAndBack)
{
    // The rows go in as B, C, A, so neither insertion order nor its reverse gives the expected C,
    // B, A; the order must come from the dates. The row of set 2 is the newest of all and would
    // show up first if the sets were mixed.
    addMessage(*title_, 1, QStringLiteral("2001-03-01"), QStringLiteral("B"));
    addMessage(*title_, 1, QStringLiteral("2001-05-01"), QStringLiteral("C"));
    addMessage(*title_, 1, QStringLiteral("2001-01-01"), QStringLiteral("A"));
    addMessage(*title_, 2, QStringLiteral("2001-06-01"), QStringLiteral("sponsor"));
    ClassSponsor sponsor;
    const QString path = sponsor.start(db(), 1, app_);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(shown(path), QStringLiteral("C"));
    // start() stands on the newest row, so there is nothing after C, while B and A lie before it.
    EXPECT_FALSE(sponsor.canMoveNext());
    EXPECT_TRUE(sponsor.canMovePrev());

    EXPECT_EQ(sponsor.movePrev(), path) << "one page file for the whole set";
    EXPECT_EQ(shown(path), QStringLiteral("B"));
    EXPECT_EQ(sponsor.movePrev(), path);
    EXPECT_EQ(shown(path), QStringLiteral("A"));
    EXPECT_FALSE(sponsor.canMovePrev());
    // A move past the end gives an empty string instead of the path and leaves the file as it was.
    EXPECT_EQ(sponsor.movePrev(), QString());
    EXPECT_EQ(shown(path), QStringLiteral("A")) << "stays on the oldest";
    EXPECT_EQ(sponsor.moveNext(), path);
    EXPECT_EQ(shown(path), QStringLiteral("B"));

    // Testing a move moves without writing; the can-move checks neither.
    EXPECT_TRUE(sponsor.canMoveNext());
    // Writing the current row again shows where the pager stands. Had canMoveNext stayed on the
    // row it looked at, the page would now read C.
    EXPECT_EQ(sponsor.savePage(), path);
    EXPECT_EQ(shown(path), QStringLiteral("B")) << "still on the row before canMoveNext";
    // With true the pager steps from B to C but returns a fixed word in place of a path. The file
    // still holds B until savePage writes the new row.
    EXPECT_EQ(sponsor.moveNext(true), QStringLiteral("YEP"));
    EXPECT_EQ(shown(path), QStringLiteral("B"));
    EXPECT_EQ(sponsor.savePage(), path);
    EXPECT_EQ(shown(path), QStringLiteral("C"));
    EXPECT_EQ(sponsor.moveNext(), QString());
    // Running off either end is an ordinary result and must not be reported to the user as an
    // error.
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ClassSponsorTest, OneMessageCanMoveNowhere)
{
    // A lone row is newest and oldest at once, so both directions are closed. Its markup must
    // reach the page unescaped, since messages are HTML.
    addMessage(*title_, 2, QStringLiteral("2001-06-01"), QStringLiteral("<b>Our sponsor</b>"));
    ClassSponsor sponsor;
    const QString path = sponsor.start(db(), 2, app_);
    EXPECT_EQ(shown(path), QStringLiteral("<b>Our sponsor</b>"));
    EXPECT_FALSE(sponsor.canMovePrev());
    EXPECT_FALSE(sponsor.canMoveNext());
}

TEST_F(ClassSponsorTest, PagesAreUtf8AndSaySo)
{
    // The smiley has no place in Latin-1 or Windows-1252, so a page written in either would not
    // compare equal once page() decodes it as UTF-8.
    const QString message = QStringLiteral("Zoë scored – 3:1 € ☺");
    addMessage(*title_, 1, QStringLiteral("2001-01-01"), message);
    ClassSponsor sponsor;
    const QString path = sponsor.start(db(), 1, app_);
    EXPECT_EQ(shown(path), message);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Looks at the raw bytes, because the declaration must be the very first thing in the file,
    // with no byte order mark or text ahead of it.
    EXPECT_TRUE(file.readAll().startsWith("<meta charset=\"utf-8\">"));
}

TEST_F(ClassSponsorTest, EmptyAndNullMessagesAreEmptyPages)
{
    // One row holds a null variant and the other a null string. The February row is shown first,
    // then movePrev reaches the January one. Both must give the head and a bare line end, with no
    // error reported.
    addMessage(*title_, 1, QStringLiteral("2001-01-01"), QVariant());
    addMessage(*title_, 1, QStringLiteral("2001-02-01"), QString());
    ClassSponsor sponsor;
    const QString path = sponsor.start(db(), 1, app_);
    EXPECT_EQ(page(path), head() + QStringLiteral("\r\n"));
    sponsor.movePrev();
    EXPECT_EQ(page(path), head() + QStringLiteral("\r\n"));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ClassSponsorTest, ADocumentTypeStaysFirst)
{
    addMessage(*title_, 1, QStringLiteral("2001-01-01"), QStringLiteral("<!DOCTYPE html><p>Hi</p>"));
    ClassSponsor sponsor;
    const QString text = page(sponsor.start(db(), 1, app_));
    // Browsers fall back to quirks mode when something else precedes the document type, so it is
    // taken out of the message and put on its own line above the head. The comparison uses page()
    // because shown() expects the head at the start.
    EXPECT_EQ(text, QStringLiteral("<!DOCTYPE html>\r\n") + head() + QStringLiteral("<p>Hi</p>\r\n"));
}

TEST_F(ClassSponsorTest, PagesAreTheUsersOwnAndGoWithTheirPager)
{
    addMessage(*title_, 1, QStringLiteral("2001-01-01"), QStringLiteral("A"));
    // Declared outside the block so that the path can still be checked once both pagers are
    // destroyed.
    QString first;
    {
        ClassSponsor one;
        ClassSponsor two;
        first = one.start(db(), 1, app_);
        const QString second = two.start(db(), 1, app_);
        EXPECT_EQ(QFileInfo(first).absolutePath(), tempPath(QStringLiteral("runtime")));
        EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("spon1"))) << first.toStdString();
        EXPECT_NE(first, second) << "each pager has a page of its own";
        EXPECT_TRUE(QFileInfo::exists(second));
        EXPECT_TRUE(QDir(app_).entryList({QStringLiteral("*.htm")}).isEmpty()) << "nothing in the title folder";
    }
    // Leaving the block destroyed the pagers, and their files must go with them. The folder
    // listing below covers the second page as well, whose path is out of scope here.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QDir(tempPath(QStringLiteral("runtime"))).entryList(QDir::Files).isEmpty());
}

TEST_F(ClassSponsorTest, WithoutARuntimeFolderPagesGoToTheCacheFolder)
{
    addMessage(*title_, 1, QStringLiteral("2001-01-01"), QStringLiteral("A"));
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    // This needs no undoing at the end of the test, since TearDown restores the variable. The
    // cache variable is not covered there, so the test saves and restores it itself.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(tempPath(QStringLiteral("cache"))));
    ClassSponsor sponsor;
    const QString path = sponsor.start(db(), 1, app_);
    qputenv("XDG_CACHE_HOME", cache);
    // The added slash makes sure the page lies below the cache folder, not merely in one whose
    // name begins the same way.
    EXPECT_TRUE(path.startsWith(tempPath(QStringLiteral("cache")) + QLatin1Char('/'))) << path.toStdString();
    EXPECT_EQ(shown(path), QStringLiteral("A"));
}

TEST_F(ClassSponsorTest, APageThatCannotBeWrittenGivesNoPath)
{
    addMessage(*title_, 1, QStringLiteral("2001-01-01"), QStringLiteral("A"));
    addMessage(*title_, 1, QStringLiteral("2001-02-01"), QStringLiteral("B"));
    // Folders below a plain file cannot be made, whoever runs the test.
    const QString blocker = tempPath(QStringLiteral("blocker"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(blocker).open(QIODevice::WriteOnly);
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    // Both the runtime folder and the cache folder used as its fallback must be impossible to
    // create; otherwise the page would be written to the other one.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(blocker + QStringLiteral("/runtime")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker + QStringLiteral("/cache")));
    ClassSponsor sponsor;
    EXPECT_EQ(sponsor.start(db(), 1, app_), QString());
    EXPECT_EQ(sponsor.movePrev(), QString());
    // Restored ahead of the ASSERT below, which leaves the function when it fails and would skip
    // anything after it.
    qputenv("XDG_CACHE_HOME", cache);
    // One message for start() and one for movePrev(): each failed write is reported, and reported
    // once.
    ASSERT_EQ(presenter_.messages.size(), 2);
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 75, ClassSponsor savePage"));
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Path/File access error"));
    // start() stood on B and movePrev() went on to A although neither page could be written, so B
    // is now the next row. A failed write does not undo the move.
    EXPECT_TRUE(sponsor.canMoveNext()) << "the set still pages";
}

TEST_F(ClassSponsorTest, ASetWithoutMessagesShowsNothingAndMovesNowhere)
{
    // The table exists and has a row, but in set 2, so set 1 is empty without the table being so.
    addMessage(*title_, 2, QStringLiteral("2001-01-01"), QStringLiteral("sponsor"));
    ClassSponsor sponsor;
    EXPECT_EQ(sponsor.start(db(), 1, app_), QString());
    EXPECT_FALSE(sponsor.canMovePrev());
    EXPECT_FALSE(sponsor.canMoveNext());
    EXPECT_EQ(sponsor.movePrev(), QString());
    // A test move that finds no row gives an empty string, not the word a successful one returns.
    EXPECT_EQ(sponsor.moveNext(true), QString());
    EXPECT_TRUE(QDir(tempPath(QStringLiteral("runtime"))).entryList(QDir::Files).isEmpty()) << "no page written";
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(ClassSponsorTest, ATitleWithoutTheTableHasNoMessages)
{
    TestTitle bare(tempPath(QStringLiteral("bare")));
    // A separate connection is needed because db() opens the fixture's title, which does have the
    // table. The absent table must look like an empty set, with no error shown.
    KIVDatabase db;
    db.start(bare.appPath());
    ClassSponsor sponsor;
    EXPECT_EQ(sponsor.start(db, 1, bare.appPath()), QString());
    EXPECT_FALSE(sponsor.canMoveNext());
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

} // namespace
} // namespace kiv::test
