/*
 * Checks how a mount table, a device folder and udev label links become drive roots and volume
 * labels. The fixture writes all three sources to a temporary folder before each test, and
 * drives() points a new object at them, so the expected lists do not depend on the machine. The
 * last test also reads the real machine, where it can only ask that roots end in a slash.
 */
#include "platform/linux/MountedDrives.h"
#include "support/KivTest.h"

#include <QDir>
#include <QFile>

using namespace kiv;

namespace {

// The machine's drives read from tables written by the test: a mount table,
// a device folder and udev label links.
class MountedDrivesTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        dev = tempPath(QStringLiteral("dev"));
        QDir().mkpath(dev + QStringLiteral("/disk/by-label"));
        // As text "sr10" sorts before "sr2", so the pair shows that numbers are compared. "srx"
        // has no number and must not be listed.
        for (const char* name : {"sr0", "sr2", "sr10", "sda1", "loop0", "srx"})
            QFile(dev + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
        // The link name holds the four characters \x20 where udev escapes a space.
        QFile::link(dev + QStringLiteral("/sr0"), dev + QStringLiteral("/disk/by-label/ROVERS\\x20DISC\\x202"));
        QFile::link(dev + QStringLiteral("/sda1"), dev + QStringLiteral("/disk/by-label/HOME"));
        writeIsoDescriptor(dev + QStringLiteral("/loop0"), "IMAGE_LABEL");
        QFile table(tempPath(QStringLiteral("mountinfo")));
        table.open(QIODevice::WriteOnly);
        // The fields before " - " vary in number (one, none, two, none), so the file system type
        // has no fixed column. \040 is a space in octal.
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
        // An ISO 9660 volume descriptor lies in sector 16 of 2048 bytes, hence 17 sectors; its
        // label is 32 bytes at offset 40, padded with spaces.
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
    // A mounted drive gives its mount point, an empty one its device path.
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
