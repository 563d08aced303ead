#include "platform/file/SettingsFile.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kiv;

namespace {

class SettingsStoreTest : public test::KivTest {
protected:
    SettingsFile user{SettingsRoot::User};
    SettingsFile machine{SettingsRoot::Machine};
};

TEST_F(SettingsStoreTest, TextsRoundTripExactly)
{
    const QStringList values = {QString(),
                                QStringLiteral(" "),
                                QStringLiteral("  padded  "),
                                QStringLiteral("100%"),
                                QStringLiteral("a=b;c@d"),
                                QStringLiteral("\"quoted\" 'single'"),
                                QStringLiteral("C:\\back\\slash\\"),
                                QStringLiteral("line1\nline2\r\nline3\r"),
                                QStringLiteral("Grüße, 日本, ∞"),
                                QStringLiteral("True"),
                                QString(QChar(0)) + QStringLiteral("after nul")};
    for (int i = 0; i < values.size(); ++i) {
        const QString name = QStringLiteral("v%1").arg(i);
        ASSERT_TRUE(user.writeText(QStringLiteral("Software\\Title"), name, values[i]));
        EXPECT_EQ(user.read(QStringLiteral("Software\\Title"), name), values[i]) << i;
    }
}

TEST_F(SettingsStoreTest, MissingKeysAndValuesReadNothing)
{
    EXPECT_EQ(user.read(QStringLiteral("Software\\None"), QStringLiteral("x")), std::nullopt);
    user.writeText(QStringLiteral("Software\\Title"), QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_EQ(user.read(QStringLiteral("Software\\Title"), QStringLiteral("b")), std::nullopt);
    EXPECT_EQ(machine.read(QStringLiteral("Software\\Title"), QStringLiteral("a")), std::nullopt)
        << "the roots are separate";
}

TEST_F(SettingsStoreTest, NumbersReadAsDecimalText)
{
    machine.writeNumber(QStringLiteral("Software\\T"), QStringLiteral("RealTeamID"), 42);
    machine.writeNumber(QStringLiteral("Software\\T"), QStringLiteral("Negative"), -7);
    EXPECT_EQ(machine.read(QStringLiteral("Software\\T"), QStringLiteral("RealTeamID")), QStringLiteral("42"));
    EXPECT_EQ(machine.read(QStringLiteral("Software\\T"), QStringLiteral("Negative")), QStringLiteral("-7"));
    machine.writeText(QStringLiteral("Software\\T"), QStringLiteral("RealTeamID"), QStringLiteral("9x"));
    EXPECT_EQ(machine.read(QStringLiteral("Software\\T"), QStringLiteral("RealTeamID")), QStringLiteral("9x"))
        << "a write replaces the earlier value and its type";
}

TEST_F(SettingsStoreTest, KeysAndNamesMatchWithoutRegardToCase)
{
    user.writeText(QStringLiteral("Software\\Orvane Darive"), QStringLiteral("Testing"), QStringLiteral("Yes"));
    EXPECT_EQ(user.read(QStringLiteral("SOFTWARE\\orvane darive\\"), QStringLiteral("testing")), QStringLiteral("Yes"));
    user.writeText(QStringLiteral("software\\ORVANE DARIVE"), QStringLiteral("TESTING"), QStringLiteral("No"));
    const auto entries = user.list(QString());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].keyPath, QStringLiteral("Software\\Orvane Darive")) << "the first spelling is kept";
    EXPECT_EQ(entries[0].text, QStringLiteral("No"));
}

TEST_F(SettingsStoreTest, RemoveAndListBelowAKey)
{
    user.writeText(QStringLiteral("A\\B"), QStringLiteral("x"), QStringLiteral("1"));
    user.writeText(QStringLiteral("A\\B\\C"), QStringLiteral("y"), QStringLiteral("2"));
    user.writeText(QStringLiteral("A\\BC"), QStringLiteral("z"), QStringLiteral("3"));
    EXPECT_EQ(user.list(QStringLiteral("A\\B")).size(), 2);
    EXPECT_TRUE(user.remove(QStringLiteral("A\\B"), QStringLiteral("x")));
    EXPECT_FALSE(user.remove(QStringLiteral("A\\B"), QStringLiteral("x")));
    EXPECT_EQ(user.read(QStringLiteral("A\\B"), QStringLiteral("x")), std::nullopt);
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheEarlierFile)
{
    user.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("kept"));
    // A file size limit makes the write of the new file fail, for root too
    // (permissions would not stop root).
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t soft = limit.rlim_cur;
    limit.rlim_cur = 16;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = user.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("lost"));
    limit.rlim_cur = soft;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("kept"));
}

TEST_F(SettingsStoreTest, UnfinishedWriteOfAnotherProcessIsIgnored)
{
    user.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("1"));
    // A writer that died leaves a temporary file and maybe a lock behind.
    ASSERT_TRUE(test::writeTestFile(user.writeLocation() + QStringLiteral(".XyZ123"), "{\"keys\": {\"K\": {\"a\": "));
    EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_TRUE(user.writeText(QStringLiteral("K"), QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("1"));
}

TEST_F(SettingsStoreTest, BrokenFileReadsEmptyAndIsKeptAsideByTheNextWrite)
{

    const QByteArray cases[] = {
        "{\"keys\": {\"K\": {\"a\": {\"type\": \"text\", \"value\": \"1\"},,}}}", // a hand edit gone wrong
        "[1, 2, 3]",
        "{\"keys\": 7}",
        QByteArray("\x00\xff\xfe garbage", 12),
    };
    const QString file = user.writeLocation();
    const QString aside = file + QStringLiteral(".unreadable");
    for (const QByteArray& contents : cases) {
        QFile::remove(aside);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
        f.close();
        EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("a")), std::nullopt) << contents.constData();
        EXPECT_FALSE(user.remove(QStringLiteral("K"), QStringLiteral("a")));
        EXPECT_FALSE(QFile::exists(aside)) << "nothing was written, so nothing moved";
        ASSERT_TRUE(user.writeText(QStringLiteral("K"), QStringLiteral("b"), QStringLiteral("2")));
        EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("b")), QStringLiteral("2"));
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the broken file is not written over";
        EXPECT_EQ(kept.readAll(), contents);
    }
    // An empty file is simply a store without values.
    QFile::remove(aside);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    EXPECT_TRUE(user.writeText(QStringLiteral("K"), QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_FALSE(QFile::exists(aside));
}

// Another process may replace the file twice within one tick of the file
// system's clock and get the first inode back: the same inode, size and time.
TEST_F(SettingsStoreTest, ReadSeesAChangeThatKeptTheFilesIdentity)
{
    ASSERT_TRUE(user.writeText(QStringLiteral("K"), QStringLiteral("VolFX"), QStringLiteral("-500")));
    EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("VolFX")), QStringLiteral("-500"));
    const QByteArray path = QFile::encodeName(user.writeLocation());
    struct stat before {};
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    QFile f(user.writeLocation());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray contents = f.readAll();
    contents.replace("-500", "-600");
    f.seek(0);
    f.write(contents);
    f.close();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("VolFX")), QStringLiteral("-600"));
}

TEST_F(SettingsStoreTest, ToolListsEverythingButTheContentPassword)
{
    machine.writeText(QStringLiteral("Software\\Orvane Darive"), QStringLiteral("ContentPassword"),
                      QStringLiteral("s3cret"));
    machine.writeText(QStringLiteral("Software\\Orvane Darive"), QStringLiteral("Other"), QStringLiteral("shown"));
    QProcess tool;
    tool.start(QStringLiteral(KIVSETTINGS_TOOL), {QStringLiteral("--machine"), QStringLiteral("list")});
    ASSERT_TRUE(tool.waitForFinished(10000));
    const QByteArray listed = tool.readAllStandardOutput();
    EXPECT_TRUE(listed.contains("shown"));
    EXPECT_TRUE(listed.contains("ContentPassword\ttext\t(hidden)"));
    EXPECT_FALSE(listed.contains("s3cret"));
}

TEST_F(SettingsStoreTest, ConcurrentWritersLoseNothing)
{
    // Two processes write different values at the same time through the tool.
    const QString script =
        QStringLiteral("for i in $(seq 1 40); do \"$0\" --user set K \"$1$i\" \"$i\" || exit 1; done");
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::ForwardedChannels);
    }
    a.start(QStringLiteral("sh"),
            {QStringLiteral("-c"), script, QStringLiteral(KIVSETTINGS_TOOL), QStringLiteral("a")});
    b.start(QStringLiteral("sh"),
            {QStringLiteral("-c"), script, QStringLiteral(KIVSETTINGS_TOOL), QStringLiteral("b")});
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    EXPECT_EQ(a.exitCode(), 0);
    EXPECT_EQ(b.exitCode(), 0);
    EXPECT_EQ(user.list(QStringLiteral("K")).size(), 80);
}

} // namespace
