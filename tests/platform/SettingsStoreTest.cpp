#include "platform/file/SettingsFile.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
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
    const SettingsWriteResult written =
        user.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("lost"));
    limit.rlim_cur = soft;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure->number(), ErrDiskFull);
    EXPECT_TRUE(written.failure->description().contains(user.writeLocation())) << "the reason names the file";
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

// Something other than a settings file in the file's place is never
// followed, written through or replaced: the write fails, saying why.
TEST_F(SettingsStoreTest, WriteNeverFollowsOrReplacesWhatIsInTheFilesPlace)
{
    const QString file = user.writeLocation();
    const QString elsewhere = tempPath(QStringLiteral("another-programs-file"));
    ASSERT_TRUE(test::writeTestFile(elsewhere, "untouchable"));
    const std::function<void()> plants[] = {
        [&] { QFile::link(elsewhere, file); },
        [&] { QFile::link(tempPath(QStringLiteral("nowhere")), file); },
        [&] { QDir().mkdir(file); },
        [&] { ::mkfifo(QFile::encodeName(file).constData(), 0600); },
    };
    for (const auto& plant : plants) {
        QFile::remove(file);
        QDir().rmdir(file);
        plant();
        EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("a")), std::nullopt);
        const SettingsWriteResult written =
            user.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("1"));
        ASSERT_FALSE(written);
        EXPECT_TRUE(written.failure->description().contains(file)) << qPrintable(written.failure->description());
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".unreadable"))) << "what was not read is not set aside";
    }
    QFile untouched(elsewhere);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), "untouchable");
}

TEST_F(SettingsStoreTest, EveryBrokenFileIsKeptWithoutReplacingAnother)
{
    const QString file = user.writeLocation();
    const QByteArray broken[] = {"{ first", "{ second", "{ third"};
    for (const QByteArray& contents : broken) {
        ASSERT_TRUE(test::writeTestFile(file, contents));
        ASSERT_TRUE(user.writeText(QStringLiteral("K"), QStringLiteral("a"), QString::fromLatin1(contents)));
    }
    const QString copies[] = {file + QStringLiteral(".unreadable"), file + QStringLiteral(".unreadable.2"),
                              file + QStringLiteral(".unreadable.3")};
    for (int i = 0; i < 3; ++i) {
        QFile kept(copies[i]);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << i;
        EXPECT_EQ(kept.readAll(), broken[i]);
    }
}

// A file written by a later version, a tool or by hand may hold more than
// this store knows; a write changes only its own value.
TEST_F(SettingsStoreTest, MembersTheStoreDoesNotKnowAreKept)
{
    ASSERT_TRUE(test::writeTestFile(user.writeLocation(), R"({
        "comment": "set up by the installer",
        "keys": {"K": {"a": {"type": "text", "value": "1", "note": "kept"},
                       "b": {"type": "binary", "value": "AAEC"}},
                 "Other": {"c": {"type": "text", "value": "3"}}},
        "version": [2, 1]})"));
    ASSERT_TRUE(user.writeText(QStringLiteral("K"), QStringLiteral("new"), QStringLiteral("x")));
    QFile f(user.writeLocation());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    EXPECT_EQ(root.value("comment").toString(), QStringLiteral("set up by the installer"));
    EXPECT_EQ(root.value("version").toArray(), (QJsonArray{2, 1}));
    const QJsonObject k = root.value("keys").toObject().value("K").toObject();
    EXPECT_EQ(k.value("a").toObject().value("note").toString(), QStringLiteral("kept"));
    EXPECT_EQ(k.value("b").toObject().value("value").toString(), QStringLiteral("AAEC"));
    EXPECT_EQ(user.read(QStringLiteral("Other"), QStringLiteral("c")), QStringLiteral("3"));
    EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("new")), QStringLiteral("x"));
}

// The values acknowledged by a writer that is killed at random moments are
// all there, the file stays a settings document, and the next writer never
// waits for the dead one.
TEST_F(SettingsStoreTest, KilledWritersLoseNoAcknowledgedValue)
{
    std::mt19937 random(20240611);
    // Killed at a random moment once it writes: within one write or between.
    std::uniform_int_distribution<int> lifetime(0, 30);
    int acknowledged = 0;
    int next = 0;
    int kills = 0;
    QSet<int> confirmed;
    const QElapsedTimer elapsed = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    while (elapsed.elapsed() < 3000) {
        QProcess writer;
        writer.start(QStringLiteral(SETTINGS_WRITER),
                     {QStringLiteral("write"), QStringLiteral("v"), QString::number(next), QStringLiteral("100000")});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer started writing";
        QElapsedTimer writing;
        writing.start();
        const int killAfter = lifetime(random);
        while (writing.elapsed() < killAfter && writer.state() == QProcess::Running)
            writer.waitForReadyRead(int(killAfter - writing.elapsed()));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        ++kills;
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << "refused: " << writer.readAllStandardError().constData();
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty()) {
                confirmed.insert(line.toInt());
                ++acknowledged;
            }
        }
        next += 100000;
    }
    EXPECT_FALSE(QFileInfo::exists(user.writeLocation() + QStringLiteral(".unreadable")));
    int lost = 0;
    for (int i : std::as_const(confirmed)) {
        if (user.read(QStringLiteral("K"), QStringLiteral("v%1").arg(i)) != QStringLiteral("value %1").arg(i))
            ++lost;
    }
    EXPECT_EQ(lost, 0);
    EXPECT_GT(acknowledged, kills) << "the writers got to write";
    std::printf("[ figures  ] %d writers killed, %d writes acknowledged, %d lost\n", kills, acknowledged, lost);
    EXPECT_TRUE(user.writeText(QStringLiteral("K"), QStringLiteral("after"), QStringLiteral("1")));
}

TEST_F(SettingsStoreTest, LockOfAKilledWriterIsReleasedAtOnce)
{
    QProcess holder;
    holder.start(QStringLiteral(SETTINGS_WRITER), {QStringLiteral("hold-lock")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readAllStandardOutput(), "locked\n");
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    // Were the lock still held, this write would give up after its patience.
    EXPECT_TRUE(user.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("1")));
}

// Four processes writing at once: every write is acknowledged, none refused,
// none lost.
TEST_F(SettingsStoreTest, FourWritersAtOnceLoseNothing)
{
    constexpr int kWriters = 4;
    constexpr int kEach = 100;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(SETTINGS_WRITER), {QStringLiteral("write"), QStringLiteral("w%1_").arg(w),
                                                                QStringLiteral("0"), QString::number(kEach)});
    }
    int acknowledged = 0;
    for (auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(60000));
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().constData();
        acknowledged += int(writer->readAllStandardOutput().count('\n'));
    }
    EXPECT_EQ(acknowledged, kWriters * kEach);
    const QList<SettingEntry> stored = user.list(QStringLiteral("K"));
    EXPECT_EQ(stored.size(), kWriters * kEach);
    std::printf("[ figures  ] %d writers at once, %d writes acknowledged, %lld stored\n", kWriters, acknowledged,
                static_cast<long long>(stored.size()));
}

// The machine root shared by several users (root and nobody here): each
// writes into a folder of their own, everyone reads everyone's values, and
// no user can redirect or remove another's writes.
class SharedMachineSettingsTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "acting as a second user needs root";
        ASSERT_TRUE(shared_.isValid());
        ::chmod(QFile::encodeName(shared_.path()).constData(), 01777);
        qunsetenv("KIV_MACHINE_SETTINGS");
        qputenv("KIV_MACHINE_SETTINGS_DIR", QFile::encodeName(shared_.path()));
    }

    struct Run {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    // A program run as the user nobody, in this test's environment.
    static Run asNobody(const QString& program, const QStringList& args, QProcessEnvironment env)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(126);
        });
        process.start(program, args);
        process.waitForFinished(10000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    // kivsettings run by nobody on the same shared folder.
    Run toolAsNobody(const QStringList& args, const QString& userFile = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIV_MACHINE_SETTINGS"));
        env.insert(QStringLiteral("HOME"), shared_.path());
        if (!userFile.isEmpty())
            env.insert(QStringLiteral("KIV_USER_SETTINGS"), userFile);
        return asNobody(QStringLiteral(KIVSETTINGS_TOOL), args, env);
    }

    static Run shellAsNobody(const QString& command)
    {
        return asNobody(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command},
                        QProcessEnvironment::systemEnvironment());
    }

    QString sharedPath(const QString& name) const { return shared_.path() + QLatin1Char('/') + name; }

    QTemporaryDir shared_;
};

TEST_F(SharedMachineSettingsTest, UsersReadEachOthersValuesAndTheLatestWins)
{
    ASSERT_TRUE(machine.writeText(QStringLiteral("Software\\T"), QStringLiteral("Language"), QStringLiteral("de")));
    const Run set = toolAsNobody({"--machine", "set", "Software\\T", "GuessWho", "42"});
    ASSERT_EQ(set.exitCode, 0) << set.err.constData();
    EXPECT_EQ(machine.read(QStringLiteral("Software\\T"), QStringLiteral("GuessWho")), QStringLiteral("42"));
    EXPECT_EQ(toolAsNobody({"--machine", "get", "Software\\T", "Language"}).out, "de\n");
    ASSERT_TRUE(machine.writeText(QStringLiteral("Software\\T"), QStringLiteral("GuessWho"), QStringLiteral("50")));
    EXPECT_EQ(toolAsNobody({"--machine", "get", "Software\\T", "GuessWho"}).out, "50\n")
        << "a later write of another user wins";
    EXPECT_TRUE(QFileInfo(sharedPath(QStringLiteral("0/machine-settings.json"))).isFile());
    EXPECT_TRUE(QFileInfo(sharedPath(QStringLiteral("65534/machine-settings.json"))).isFile());
    EXPECT_EQ(machine.list(QString()).size(), 2);
}

TEST_F(SharedMachineSettingsTest, PlantedLinksNeverRedirectAnotherUsersWrite)
{
    const QString victim = tempPath(QStringLiteral("victim"));
    ASSERT_TRUE(test::writeTestFile(victim, "another program's file"));
    // nobody claims root's folder name, first as a link to a folder of root's,
    // then as a folder of their own with a link where root's file would be.
    ASSERT_EQ(
        shellAsNobody(QStringLiteral("ln -s '%1' '%2'").arg(temp_.path(), sharedPath(QStringLiteral("0")))).exitCode,
        0);
    SettingsWriteResult written = machine.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("1"));
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.failure->description().contains(sharedPath(QStringLiteral("0"))));
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("machine-settings.json"))));

    ASSERT_EQ(shellAsNobody(QStringLiteral("rm '%1' && mkdir '%1' && ln -s '%2' '%1/machine-settings.json'")
                                .arg(sharedPath(QStringLiteral("0")), victim))
                  .exitCode,
              0);
    written = machine.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("1"));
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.failure->description().contains(QStringLiteral("another user")));
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("a")), std::nullopt) << "nobody's folder is not root's";
    QFile untouched(victim);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), "another program's file");
}

TEST_F(SharedMachineSettingsTest, NoUserCanRemoveOrOutstampAnotherUsersValues)
{
    ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QStringLiteral("kept"), QStringLiteral("root's")));
    const QString rootsFile = sharedPath(QStringLiteral("0/machine-settings.json"));
    QFile before(rootsFile);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray contents = before.readAll();
    shellAsNobody(QStringLiteral("rm -rf '%1'; mv '%2' '%3'; echo x > '%1'")
                      .arg(rootsFile, sharedPath(QStringLiteral("0")), sharedPath(QStringLiteral("x"))));
    QFile after(rootsFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), contents);

    // A value stamped far into the future by hand counts as written when
    // its file last changed, so the next write of another user still wins.
    const QString nobodys = sharedPath(QStringLiteral("65534"));
    ASSERT_TRUE(QDir().mkdir(nobodys));
    ASSERT_TRUE(test::writeTestFile(nobodys + QStringLiteral("/machine-settings.json"),
                                    R"({"keys": {"K": {"kept": {"type": "text", "value": "forged",
                                                                "stamp": 8999999999999999}}}})"));
    for (const QString& path : {nobodys, nobodys + QStringLiteral("/machine-settings.json")})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("kept")), QStringLiteral("forged"));
    // The next write must come at a later tick of the file system's clock.
    struct stat forged {};
    ASSERT_EQ(::stat(QFile::encodeName(nobodys + QStringLiteral("/machine-settings.json")).constData(), &forged), 0);
    struct timespec now {};
    do
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    while (now.tv_sec == forged.st_ctim.tv_sec && now.tv_nsec <= forged.st_ctim.tv_nsec);
    ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QStringLiteral("kept"), QStringLiteral("root's again")));
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("kept")), QStringLiteral("root's again"));
    EXPECT_EQ(toolAsNobody({"--machine", "get", "K", "kept"}).out, "root's again\n");
}

// A file the writer may not read is no broken file: it is left as it is
// and the write fails (the old store moved root's file aside and started
// an empty one).
TEST_F(SharedMachineSettingsTest, AFileTheWriterCannotReadIsNeverReplaced)
{
    const QString file = sharedPath(QStringLiteral("user-settings.json"));
    ::chmod(QFile::encodeName(shared_.path()).constData(), 0777); // not even sticky
    ASSERT_TRUE(test::writeTestFile(file, R"({"keys": {"K": {"a": {"type": "text", "value": "root's"}}}})"));
    ::chmod(QFile::encodeName(file).constData(), 0600);
    EXPECT_EQ(toolAsNobody({"--user", "set", "K", "b", "nobody's"}, file).exitCode, 3);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("root's"));
    EXPECT_EQ(QDir(shared_.path()).entryList({QStringLiteral("*.unreadable*")}, QDir::Files), QStringList());
}

} // namespace
