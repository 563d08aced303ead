/*
 * Sorting and NUL splitting are checked as plain functions; document opening and drive detection
 * run against surroundings that the tests build themselves. The document tests install a fake
 * opener and read back the URLs it recorded, or the message that reached the presenter, so no
 * program is started. The drive tests write a mount table, device files and label links below the
 * temporary folder and hand those paths to MountedDrives. Only the default-constructed
 * MountedDrives at the end looks at the real machine.
 */
#include "common/kivFile.h"
#include "common/kivSort.h"
#include "platform/KivError.h"
#include "platform/fake/FakeDocumentOpener.h"
#include "platform/linux/MountedDrives.h"
#include "support/KivTest.h"

#include <QDir>
#include <QFile>

using namespace kiv;

namespace {

// Both bounds are inclusive indices, and items outside them stay put: bounds 1 and 3 reorder only
// d, c, b within z, d, c, b, a. Digits sort before capitals and capitals before small letters. A
// high bound below the low one, as in 1 and 0, changes nothing, and duplicates are kept.
TEST(SortStrings, SortsByCharacterCodesWithinTheRange)
{
    const struct {
        QStringList input;
        qsizetype low, high;
        QStringList sorted;
    } cases[] = {
        {{"b", "B", "a"}, 0, 2, {"B", "a", "b"}},
        {{"b"}, 0, 0, {"b"}},
        {{"b", "a"}, 1, 0, {"b", "a"}},
        {{"z", "d", "c", "b", "a"}, 1, 3, {"z", "b", "c", "d", "a"}},
        {{"pear", "Apple", "apple", "pear", "Zebra", "10", "9"},
         0,
         6,
         {"10", "9", "Apple", "Zebra", "apple", "pear", "pear"}},
        {{"e", "d", "c", "b", "a", "a"}, 0, 5, {"a", "a", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases) {
        QStringList list = c.input;
        SortStrings(list, c.low, c.high);
        EXPECT_EQ(list, c.sorted) << c.input.join(QLatin1Char(',')).toStdString();
    }
    QStringList list{"b", "a"};
    try {
        // Index 2 is one past the end of a two-item list, so this must throw; the next line is
        // reached only if it returns.
        SortStrings(list, 0, 2);
        ADD_FAILURE();
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrSubscriptOutOfRange);
    }
}

TEST(TrimAtNul, SplitsAtTheFirstNul)
{
    // Each call returns the text before the first NUL and leaves what follows it in the variable,
    // so repeated calls walk a NUL-separated list: D:\, then E:\, then nothing.
    QString text = QStringLiteral("D:\\") + QChar(0) + QStringLiteral("E:\\") + QChar(0);
    EXPECT_EQ(TrimAtNul(text), QStringLiteral("D:\\"));
    EXPECT_EQ(text, QStringLiteral("E:\\") + QChar(0));
    EXPECT_EQ(TrimAtNul(text), QStringLiteral("E:\\"));
    EXPECT_EQ(text, QString());
    text = QStringLiteral("no nul");
    // Without a NUL the whole text is returned and the variable emptied, so a loop that runs until
    // it is empty still ends.
    EXPECT_EQ(TrimAtNul(text), QStringLiteral("no nul"));
    EXPECT_EQ(text, QString());
}

class OpenDocumentTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        DocumentOpener::install(&opener);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, which dies after the test, so
        // it has to be withdrawn here.
        DocumentOpener::install(nullptr);
        KivTest::TearDown();
    }
    FakeDocumentOpener opener;
};

TEST_F(OpenDocumentTest, OpensWebAddressesAndFilesWithTheDefaultProgram)
{
    QDir().mkpath(tempPath(QStringLiteral("Help")));
    // Opening for writing creates the empty file, which the help\page.htm call below must find
    // despite its backslashes and different letter case.
    QFile(tempPath(QStringLiteral("Help/Page.htm"))).open(QIODevice::WriteOnly);
    OpenDocument(QStringLiteral("www.example.com/shop?team=1"), true);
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
    // The fake opener reports this number as its result, and it must come back as the title of the
    // one message shown.
    opener.result = 31;
    OpenDocument(QStringLiteral("report.xyz"), false);
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Execute failed"));
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("31"));
}

// The machine's drives read from tables written by the test: a mount table,
// a device folder and udev label links.
class MountedDrivesTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        dev = tempPath(QStringLiteral("dev"));
        QDir().mkpath(dev + QStringLiteral("/disk/by-label"));
        // Only the names matter here. sr2 and sr10 tell number order from text order, which would
        // put sr10 first; srx has no number and sda1 is no optical device, so neither may be
        // listed.
        for (const char* name : {"sr0", "sr2", "sr10", "sda1", "loop0", "srx"})
            QFile(dev + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
        // A label link spells a space as \x20, which volumeLabel must turn back.
        QFile::link(dev + QStringLiteral("/sr0"), dev + QStringLiteral("/disk/by-label/ROVERS\\x20DISC\\x202"));
        QFile::link(dev + QStringLiteral("/sda1"), dev + QStringLiteral("/disk/by-label/HOME"));
        // loop0 gets no label link, so its label can only come from the descriptor inside the
        // file.
        writeIsoDescriptor(dev + QStringLiteral("/loop0"), "IMAGE_LABEL");
        QFile table(tempPath(QStringLiteral("mountinfo")));
        table.open(QIODevice::WriteOnly);
        // Between none and two optional fields stand before the lone dash, so the file system and
        // device can't be found by a fixed column. A space in a mount point is written as octal
        // \040.
        table.write(
            QStringLiteral("22 1 8:1 / / rw,relatime shared:1 - ext4 %1/sda1 rw\n"
                           "40 22 7:0 / /mnt/image rw - iso9660 %1/loop0 ro\n"
                           "41 22 11:0 / /media/user/Rovers\\040Disc rw,nosuid shared:5 master:2 - udf %1/sr0 ro\n"
                           "42 22 0:5 / /proc rw - proc proc rw\n")
                .arg(dev)
                .toUtf8());
    }

    static void writeIsoDescriptor(const QString& path, const QByteArray& label)
    {
        // Sector 16, at byte 32768, holds the volume descriptor: type 1, the mark CD001, then at
        // offset 40 a label padded to 32 bytes. A longer label would make the replacement grow the
        // image.
        QByteArray image(17 * 2048, '\0');
        image[16 * 2048] = 1;
        image.replace(16 * 2048 + 1, 5, "CD001");
        image.replace(16 * 2048 + 40, 32, label.leftJustified(32, ' '));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(image);
    }

    MountedDrives drives() const
    {
        return MountedDrives({tempPath(QStringLiteral("mountinfo")), dev, dev + QStringLiteral("/disk/by-label")});
    }

    QString dev;
};

TEST_F(MountedDrivesTest, ListsOpticalDevicesInNumberOrderThenOtherDiscVolumes)
{
    MountedDrives machine = drives();
    // The mounted sr0 appears by its mount point, the unmounted sr2 and sr10 by their device
    // paths. The image on loop0 is no sr device and follows them.
    EXPECT_EQ(machine.opticalDriveRoots(),
              (QStringList{QStringLiteral("/media/user/Rovers Disc/"), dev + QStringLiteral("/sr2/"),
                           dev + QStringLiteral("/sr10/"), QStringLiteral("/mnt/image/")}));
    EXPECT_EQ(machine.volumeLabel(QStringLiteral("/media/user/Rovers Disc/")), QStringLiteral("ROVERS DISC 2"));
    EXPECT_EQ(machine.volumeLabel(QStringLiteral("/mnt/image/")), QStringLiteral("IMAGE_LABEL"));
    EXPECT_EQ(machine.volumeLabel(dev + QStringLiteral("/sr2/")), QString()) << "no disc mounted";
    EXPECT_EQ(machine.volumeLabel(QStringLiteral("/proc/")), QString()) << "no readable volume";
}

TEST_F(MountedDrivesTest, UnreadableTablesGiveNoDrives)
{
    MountedDrives missing(
        {tempPath(QStringLiteral("none")), tempPath(QStringLiteral("none")), tempPath(QStringLiteral("none"))});
    EXPECT_TRUE(missing.opticalDriveRoots().isEmpty());
    EXPECT_EQ(missing.volumeLabel(QStringLiteral("/")), QString());
    MountedDrives machine; // whatever this machine has: it must not fail
    for (const QString& root : machine.opticalDriveRoots())
        EXPECT_TRUE(root.endsWith(QLatin1Char('/')));
}

} // namespace
