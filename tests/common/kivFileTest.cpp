/*
 * Checks the helpers that tidy folder names, split NUL-separated text, open documents and find a
 * media file, first in the title's folders and then on a labelled disc. Two fixtures install a
 * fake service in SetUp and remove it in TearDown, because the fakes are fixture members and the
 * registered pointer must not outlive them. In the disc tests the prompt opens inside the lookup
 * call: a modal hook records what the box shows, runs the next queued answer and clicks a button.
 * An answer may change the fake drives while the prompt is open, so the lookup finds a different
 * set when it resumes.
 */
#include "common/kivFile.h"
#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/frmMsgBox.h"
#include "common/kivRegistry.h"
#include "platform/KivError.h"
#include "platform/fake/FakeDocumentOpener.h"
#include "platform/fake/FakeDrives.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kiv;

namespace {

// A separator is added where the end has none, and a trailing backslash counts as one, so nothing
// is doubled. Empty input stays empty; turning it into "/" would make an unset folder mean the
// root.
TEST(TitleFolder, EndsInASeparator)
{
    EXPECT_EQ(TitleFolder(QStringLiteral("/titles/rovers")), QStringLiteral("/titles/rovers/"));
    EXPECT_EQ(TitleFolder(QStringLiteral("/titles/rovers/")), QStringLiteral("/titles/rovers/"));
    EXPECT_EQ(TitleFolder(QStringLiteral("C:\\titles\\")), QStringLiteral("C:\\titles\\"));
    EXPECT_EQ(TitleFolder(QString()), QString());
}

// The return value is the text before the first NUL, and the argument keeps what follows it.
// Repeated calls therefore walk a list: "D:\", NUL, "E:\", NUL gives "D:\", then "E:\", and leaves
// the argument empty. Text without a NUL is returned whole and the argument is emptied too, so a
// loop that runs until the text is empty comes to an end.
TEST(TrimAtNul, SplitsAtTheFirstNul)
{
    QString text = QStringLiteral("D:\\") + QChar(0) + QStringLiteral("E:\\") + QChar(0);
    EXPECT_EQ(TrimAtNul(text), QStringLiteral("D:\\"));
    EXPECT_EQ(text, QStringLiteral("E:\\") + QChar(0));
    EXPECT_EQ(TrimAtNul(text), QStringLiteral("E:\\"));
    EXPECT_EQ(text, QString());
    text = QStringLiteral("no nul");
    EXPECT_EQ(TrimAtNul(text), QStringLiteral("no nul"));
    EXPECT_EQ(text, QString());
}

class OpenDocumentTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        installService<DocumentOpener>(&opener);
    }
    void TearDown() override
    {
        // The opener dies with the fixture, after TearDown, so the registration is cleared here to
        // keep it from pointing at a destroyed object.
        installService<DocumentOpener>(nullptr);
        KivTest::TearDown();
    }
    fake::FakeDocumentOpener opener;
};

TEST_F(OpenDocumentTest, OpensWebAddressesAndFilesWithTheDefaultProgram)
{
    QDir().mkpath(tempPath(QStringLiteral("Help")));
    // The file has to exist under its capitalised name, since the third call asks for it in lower
    // case and expects the spelling on disk back. The temporary QFile closes at the end of the
    // statement and leaves an empty file.
    QFile(tempPath(QStringLiteral("Help/Page.htm"))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(OpenDocument(QStringLiteral("www.example.com/shop?team=1"), true));
    OpenDocument(QStringLiteral("https://www.example.com/"), false);
    OpenDocument(temp_.path() + QStringLiteral("\\help\\page.htm"), false);
    OpenDocument(QStringLiteral("manual\\index.htm"), false);
    ASSERT_EQ(opener.opened.size(), 4);
    EXPECT_EQ(opener.opened[0].toString(), QStringLiteral("http://www.example.com/shop?team=1"));
    EXPECT_EQ(opener.opened[1].toString(), QStringLiteral("https://www.example.com/"));
    EXPECT_EQ(opener.opened[2], QUrl::fromLocalFile(tempPath(QStringLiteral("Help/Page.htm"))));
    EXPECT_EQ(opener.opened[3],
              QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("manual/index.htm"))))
        << "a relative path is opened from the working folder";
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(OpenDocumentTest, FailureShowsExecuteFailedTitledWithTheNumber)
{
    // The fake hands this number back as the outcome of the open. OpenDocument turns it into a
    // false result and one message, with the number as the title.
    opener.result = 31;
    EXPECT_FALSE(OpenDocument(QStringLiteral("report.xyz"), false));
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Execute failed"));
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("31"));
}

// Folder names are written with a backslash, as in the cdlocations table. The row below says
// "VIDEO\", so each lookup with this constant also relies on matching without regard to case.
const QString kFolder = QStringLiteral("video\\");
const QString kFile = QStringLiteral("Clip1.kiv");

// A title whose "video\" folder lives on the disc labelled "ROVERS2", and
// a set of fake drives, each a folder of the test standing in for a disc.
class DiscTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<test::TestTitle>(tempPath(QStringLiteral("title")));
        // The prompt needs its pictures. Without them it falls back to a plain message box, and
        // the modal hook below would not run.
        test::writeDialogSkin(*title);
        title->addData(QStringLiteral("team_name"), QStringLiteral("Sample Rovers"));
        title->addText(QStringLiteral("cd_insert_nocddrives"), QStringLiteral("No CD drive"));
        // The path column has no unique constraint, which lets a later test add a second row for
        // the same folder.
        title->execute(QStringLiteral("CREATE TABLE cdlocations (path TEXT, volumelabel TEXT, message TEXT)"));
        // The %1 takes the team name stored above, so the message reads "Insert the Sample Rovers
        // disc 2".
        title->execute(QStringLiteral("INSERT INTO cdlocations VALUES (?, ?, ?)"),
                       {QStringLiteral("VIDEO\\"), QStringLiteral("ROVERS2"), QStringLiteral("Insert the %1 disc 2")});
        installService<Drives>(&drives);
        // Started after the title and its rows have been written, because the database is opened
        // from the title's folder.
        db.start(title->appPath());
        // Runs while the lookup is still waiting on its box. The cast is to a reference, so any
        // other kind of dialog throws instead of being answered by mistake.
        presenter_.onModal = [this](QDialog& d) {
            auto& box = dynamic_cast<frmMsgBox&>(d);
            prompts.append(box.text());
            choices.append(box.button(QStringLiteral("cancel"))->isActive());
            // The answer is a function, not a stored bool, so that it can swap discs at this very
            // moment. It is removed after the call, since it is still executing from the front of
            // the queue. An empty queue means cancel, which keeps an unexpected extra prompt from
            // repeating without end.
            const bool ok = !answers.empty() && answers.front()();
            if (!answers.empty())
                answers.pop_front();
            QTest::mouseClick(box.button(ok ? QStringLiteral("ok") : QStringLiteral("cancel")), Qt::LeftButton, {},
                              {5, 5});
        };
    }
    void TearDown() override
    {
        installService<Drives>(nullptr);
        KivTest::TearDown();
    }

    // A fake drive; with `withFile` its disc holds the video.
    QString addDrive(const QString& name, const QString& label, bool withFile)
    {
        // The root ends in a slash because the expected paths are built by appending to it
        // directly.
        const QString root = tempPath(name) + QLatin1Char('/');
        // The folder is made in both cases, so a drive without the file differs from one with it
        // by the file alone.
        QDir().mkpath(root + QStringLiteral("video"));
        if (withFile)
            QFile(root + QStringLiteral("video/Clip1.kiv")).open(QIODevice::WriteOnly);
        // Drives are searched in the order they are added here, which the tests use to decide
        // which one should win.
        drives.drives.append({root, label});
        return root;
    }

    // An empty localRoot leaves the title's own folder as the local place to look.
    QString resolve(const QString& localRoot = QString())
    {
        return ResolveMediaPath(db, title->appPath(), kFolder, kFile, localRoot);
    }

    // Declared before db, so it is destroyed after it and the title outlasts the database object
    // that was started on it.
    std::unique_ptr<test::TestTitle> title;
    KIVDatabase db;
    fake::FakeDrives drives;
    test::RecordedButtonSounds sounds;
    // Grows in step with choices: entry n of both lists describes the same prompt, first its text,
    // then whether cancel was active.
    QStringList prompts;
    QList<bool> choices;
    // Each prompt's answer in turn: true for OK (the rest: cancel).
    std::deque<std::function<bool()>> answers;
};

TEST_F(DiscTest, LocalCopyWinsWithoutLookingAtDrives)
{
    // This drive would satisfy the lookup by itself, so a search in the wrong order would return
    // its path instead of the local one.
    addDrive(QStringLiteral("d"), QStringLiteral("ROVERS2"), true);
    title->writeFile(QStringLiteral("video\\clip1.kiv"), "video");
    const QString local = title->appPath() + QStringLiteral("video/clip1.kiv");
    EXPECT_EQ(resolve(), local) << "file names match without regard to case";
    EXPECT_EQ(resolve(QString()), local);
    // Both local copies exist from here on, so the result shows that a given root is preferred to
    // the title's folder.
    title->writeFile(QStringLiteral("hd/video/Clip1.kiv"), "video");
    EXPECT_EQ(resolve(title->appPath() + QStringLiteral("hd\\")),
              title->appPath() + QStringLiteral("hd/video/Clip1.kiv"));
    EXPECT_TRUE(drives.labelQueries.isEmpty());
    EXPECT_EQ(presenter_.modalCount, 0);
}

// Drive a differs from the required label in case alone and is refused. Drive b has the label but
// not the file, and is passed over without a prompt. Drives c and d both fit, and the earlier one
// is returned.
TEST_F(DiscTest, FirstDriveWithTheExactLabelAndTheFileWins)
{
    addDrive(QStringLiteral("a"), QStringLiteral("rovers2"), true);
    addDrive(QStringLiteral("b"), QStringLiteral("ROVERS2"), false);
    const QString c = addDrive(QStringLiteral("c"), QStringLiteral("ROVERS2"), true);
    addDrive(QStringLiteral("d"), QStringLiteral("ROVERS2"), true);
    EXPECT_EQ(resolve(), c + QStringLiteral("video/Clip1.kiv"));
    EXPECT_EQ(presenter_.modalCount, 0);
}

TEST_F(DiscTest, PromptsUntilTheDiscIsInsertedOrTheUserCancels)
{
    const QString root = addDrive(QStringLiteral("d"), QStringLiteral("ROVERS1"), true);
    // The first OK changes nothing, so the search fails again and a second prompt follows. The
    // second answer relabels the drive before OK is clicked, and the next search succeeds.
    answers = {[] { return true; },
               [this] {
                   drives.drives[0].label = QStringLiteral("ROVERS2");
                   return true;
               }};
    EXPECT_EQ(resolve(), root + QStringLiteral("video/Clip1.kiv"));
    EXPECT_EQ(prompts, QStringList(2, QStringLiteral("Insert the Sample Rovers disc 2")));
    EXPECT_EQ(choices, (QList<bool>{true, true}));
    EXPECT_EQ(sounds.log, QStringList(2, QStringLiteral("sound g1_s08")));

    // Putting the old label back makes the search fail once more, so that a single cancel can be
    // seen to end it with an empty path and the other sound.
    drives.drives[0].label = QStringLiteral("ROVERS1");
    sounds.log.clear();
    answers = {[] { return false; }};
    EXPECT_EQ(resolve(), QString());
    EXPECT_EQ(sounds.log, QStringList{QStringLiteral("sound g1_s09")});
}

// A disc inserted while the prompt is open appears under a root of its own
// (its mount point), and a drive may go away altogether.
TEST_F(DiscTest, DrivesAreListedAgainAfterEachOk)
{
    // Testing mode adds the current label to the prompt, which reveals what the lookup saw when it
    // listed the drives again.
    SaveUserSetting(QStringLiteral("Testing"), kGlobalKey, QStringLiteral("Yes"));
    addDrive(QStringLiteral("sr0"), QString(), false);
    const QString mounted = tempPath(QStringLiteral("media/ROVERS2")) + QLatin1Char('/');
    QDir().mkpath(mounted + QStringLiteral("video"));
    QFile(mounted + QStringLiteral("video/Clip1.kiv")).open(QIODevice::WriteOnly);
    // After the first OK the list is empty, yet the second prompt still asks for the disc and
    // shows an empty current label. The second answer brings in a root that was not there when the
    // lookup began.
    answers = {[this] {
                   drives.drives.clear();
                   return true;
               },
               [&] {
                   drives.drives = {{mounted, QStringLiteral("ROVERS2")}};
                   return true;
               }};
    EXPECT_EQ(resolve(), mounted + QStringLiteral("video/Clip1.kiv"));
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts[1].endsWith(QStringLiteral("(Required Label: ROVERS2, Current Label: )")))
        << prompts[1].toStdString();
}

// The extra text names the first drive in the list, here "OTHER", although neither drive has the
// required label.
TEST_F(DiscTest, TestingModeNamesTheFirstDriveAndBothLabels)
{
    SaveUserSetting(QStringLiteral("Testing"), kGlobalKey, QStringLiteral("Yes"));
    const QString first = addDrive(QStringLiteral("a"), QStringLiteral("OTHER"), false);
    addDrive(QStringLiteral("b"), QString(), false);
    answers = {[] { return false; }};
    EXPECT_EQ(resolve(), QString());
    EXPECT_EQ(prompts,
              QStringList{QStringLiteral("Insert the Sample Rovers disc 2 - ") + first +
                          QStringLiteral("video/Clip1.kiv\r\n(Required Label: ROVERS2, Current Label: OTHER)")});

    prompts.clear();
    SaveUserSetting(QStringLiteral("Testing"), kGlobalKey, QStringLiteral("yes"));
    answers = {[] { return false; }};
    resolve();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Insert the Sample Rovers disc 2")}) << "the switch is exact";
}

TEST_F(DiscTest, NoOpticalDriveSaysSoWithoutAChoice)
{
    // No drive was added, so the text comes from cd_insert_nocddrives instead of the folder's row,
    // and cancel is inactive.
    EXPECT_EQ(resolve(), QString());
    EXPECT_EQ(prompts, QStringList{QStringLiteral("No CD drive")});
    EXPECT_EQ(choices, QList<bool>{false});
}

TEST_F(DiscTest, FolderWithoutASingleRowMatchesOnlyAnUnlabelledDisc)
{
    const QString unlabelled = addDrive(QStringLiteral("a"), QString(), true);
    // No row exists for this folder, so the required label is empty and the unlabelled drive fits.
    // The file is still absent, which leads to a prompt with no text, cancelled by the empty
    // queue.
    EXPECT_EQ(PromptForDisc(title->appPath(), db, QStringLiteral("other\\"), QStringLiteral("x.kiv")), QString());
    EXPECT_EQ(prompts, QStringList{QString()});
    QDir().mkpath(unlabelled + QStringLiteral("other"));
    QFile(unlabelled + QStringLiteral("other/x.kiv")).open(QIODevice::WriteOnly);
    EXPECT_EQ(PromptForDisc(title->appPath(), db, QStringLiteral("other\\"), QStringLiteral("x.kiv")),
              unlabelled + QStringLiteral("other/x.kiv"));

    // The path matches the existing "VIDEO\" row apart from case, so the folder now has two rows.
    // That is treated like having none, and neither row's values are returned.
    title->execute(QStringLiteral("INSERT INTO cdlocations VALUES (?, ?, ?)"),
                   {QStringLiteral("video\\"), QStringLiteral("ROVERS3"), QStringLiteral("twice")});
    const DiscLocation twice = GetDiscLocation(db, kFolder);
    EXPECT_TRUE(twice.message.isEmpty());
    EXPECT_TRUE(twice.volumeLabel.isEmpty());
}

TEST_F(DiscTest, DiscLocationFillsTheTeamNameAndToleratesNulls)
{
    const DiscLocation location = GetDiscLocation(db, QStringLiteral("Video\\"));
    EXPECT_EQ(location.message, QStringLiteral("Insert the Sample Rovers disc 2"));
    EXPECT_EQ(location.volumeLabel, QStringLiteral("ROVERS2"));
    // NULL columns come back as empty strings, and no error is shown for them.
    title->execute(QStringLiteral("INSERT INTO cdlocations VALUES (?, NULL, NULL)"), {QStringLiteral("print\\")});
    const DiscLocation nulls = GetDiscLocation(db, QStringLiteral("print\\"));
    EXPECT_TRUE(nulls.message.isEmpty());
    EXPECT_TRUE(nulls.volumeLabel.isEmpty());
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(DiscTest, MissingTableIsReportedAndTreatedAsNoRow)
{
    // The query itself now fails. The caller gets the same empty location as for a folder without
    // a row, but the user also sees one error message.
    title->execute(QStringLiteral("DROP TABLE cdlocations"));
    const DiscLocation location = GetDiscLocation(db, kFolder);
    EXPECT_TRUE(location.message.isEmpty());
    EXPECT_TRUE(location.volumeLabel.isEmpty());
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_TRUE(presenter_.messages[0].title.startsWith(QStringLiteral("Unexpected Error")));
}

} // namespace
