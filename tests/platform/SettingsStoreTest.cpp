#include "platform/file/SettingsFile.h"
#include "platform/file/SharedSettingsFolder.h"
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

// A file of the root that is there but cannot be read makes the tool say
// which and fail, after printing what the others hold.
TEST_F(SettingsStoreTest, ToolSaysWhichFileItCouldNotReadAndFails)
{
    const QString file = user.writeLocation();
    const std::function<void()> breaks[] = {
        [&] { test::writeTestFile(file, "{\"keys\": {\"K\": {\"a\": "); },
        [&] { test::writeTestFile(file, "[1, 2, 3]"); },
        [&] { QDir().mkdir(file); },
        [&] { QFile::link(tempPath(QStringLiteral("elsewhere")), file); },
    };
    for (const auto& breakIt : breaks) {
        QFile::remove(file);
        QDir().rmdir(file);
        breakIt();
        for (const QStringList& command : {QStringList{"--user", "list"}, QStringList{"--user", "get", "K", "a"}}) {
            QProcess tool;
            tool.start(QStringLiteral(KIVSETTINGS_TOOL), command);
            ASSERT_TRUE(tool.waitForFinished(10000));
            const QByteArray said = tool.readAllStandardError();
            EXPECT_EQ(tool.exitCode(), 4) << said.constData();
            EXPECT_TRUE(said.contains(QFile::encodeName(file))) << said.constData();
        }
    }
    QFile::remove(file);
    ASSERT_TRUE(test::writeTestFile(file, ""));
    QProcess tool;
    tool.start(QStringLiteral(KIVSETTINGS_TOOL), {QStringLiteral("--user"), QStringLiteral("list")});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 0) << "an empty file is a store without values";
}

// The time a write is stamped with only breaks ties: a write made while
// the clock was far ahead is outranked by the next one.
TEST_F(SettingsStoreTest, AWriteAfterTheClockWasSetBackStillWins)
{
    SettingsFile ahead(SettingsRoot::User, [] { return qint64(4102444800) * 1000 * 1000; }); // 2100
    SettingsFile behind(SettingsRoot::User, [] { return qint64(946684800) * 1000 * 1000; }); // 2000
    ASSERT_TRUE(ahead.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("ahead")));
    ASSERT_TRUE(behind.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("behind")));
    EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("behind"));
    ASSERT_TRUE(ahead.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("ahead again")));
    EXPECT_EQ(user.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("ahead again"));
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
// no user can redirect, block or remove another's writes.
class SharedMachineSettingsTest : public SettingsStoreTest {
protected:
    // nobody runs a copy of the tool from a folder they can reach: the
    // build's own may lie in a home folder only its owner can enter.
    static void SetUpTestSuite()
    {
        programs_ = new QTemporaryDir;
        ::chmod(QFile::encodeName(programs_->path()).constData(), 0755);
        QFile::copy(QStringLiteral(KIVSETTINGS_TOOL), tool());
        QFile::setPermissions(tool(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);
    }
    static void TearDownTestSuite()
    {
        delete programs_;
        programs_ = nullptr;
    }

    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "acting as a second user needs root";
        ASSERT_TRUE(QFileInfo(tool()).isExecutable());
        qunsetenv("KIV_MACHINE_SETTINGS");
        useSharedFolder(shared_);
    }

    static void useSharedFolder(const QTemporaryDir& folder)
    {
        ASSERT_TRUE(folder.isValid());
        ::chmod(QFile::encodeName(folder.path()).constData(), 01777);
        qputenv("KIV_MACHINE_SETTINGS_DIR", QFile::encodeName(folder.path()));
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
        process.setWorkingDirectory(QStringLiteral("/"));
        process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(126);
        });
        process.start(program, args);
        process.waitForFinished(10000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    static QString tool() { return programs_->path() + QStringLiteral("/kivsettings"); }

    // kivsettings run by nobody on the same shared folder.
    Run toolAsNobody(const QStringList& args, const QString& userFile = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIV_MACHINE_SETTINGS"));
        env.insert(QStringLiteral("KIV_MACHINE_SETTINGS_DIR"),
                   QString::fromLocal8Bit(qgetenv("KIV_MACHINE_SETTINGS_DIR")));
        env.insert(QStringLiteral("HOME"), programs_->path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), programs_->path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), programs_->path() + QStringLiteral("/state"));
        if (!userFile.isEmpty())
            env.insert(QStringLiteral("KIV_USER_SETTINGS"), userFile);
        return asNobody(tool(), args, env);
    }

    static Run shellAsNobody(const QString& command)
    {
        return asNobody(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command},
                        QProcessEnvironment::systemEnvironment());
    }

    QString sharedPath(const QString& name) const { return sharedPath(shared_, name); }
    static QString sharedPath(const QTemporaryDir& folder, const QString& name)
    {
        return folder.path() + QLatin1Char('/') + name;
    }

    // Write a settings file as nobody would have: in a folder of nobody's.
    void writeAsNobody(const QString& folder, const QByteArray& contents) const
    {
        QDir().mkpath(folder);
        ASSERT_TRUE(test::writeTestFile(folder + QStringLiteral("/machine-settings.json"), contents));
        for (const QString& path : {folder, folder + QStringLiteral("/machine-settings.json")})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }

    // Wait for the next tick of the file system's clock, so that a file made
    // now is made later than `path`.
    static void waitForTheClockToPass(const QString& path)
    {
        struct stat made {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &made), 0);
        struct timespec now {};
        do
            ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        while (now.tv_sec < made.st_ctim.tv_sec ||
               (now.tv_sec == made.st_ctim.tv_sec && now.tv_nsec <= made.st_ctim.tv_nsec));
    }

    QTemporaryDir shared_;
    static inline QTemporaryDir* programs_ = nullptr;
};

TEST_F(SharedMachineSettingsTest, UsersReadEachOthersValuesAndTheLatestWins)
{
    ASSERT_TRUE(machine.writeText(QStringLiteral("Software\\T"), QStringLiteral("Language"), QStringLiteral("de")));
    const Run set = toolAsNobody({"--machine", "set", "Software\\T", "GuessWho", "42"});
    ASSERT_EQ(set.exitCode, 0) << set.err.constData();
    EXPECT_EQ(machine.read(QStringLiteral("Software\\T"), QStringLiteral("GuessWho")), QStringLiteral("42"));
    const Run get = toolAsNobody({"--machine", "get", "Software\\T", "Language"});
    EXPECT_EQ(get.out, "de\n");
    EXPECT_EQ(get.exitCode, 0) << get.err.constData();
    ASSERT_TRUE(machine.writeText(QStringLiteral("Software\\T"), QStringLiteral("GuessWho"), QStringLiteral("50")));
    EXPECT_EQ(toolAsNobody({"--machine", "get", "Software\\T", "GuessWho"}).out, "50\n")
        << "a later write of another user wins";
    EXPECT_TRUE(QFileInfo(sharedPath(QStringLiteral("0/machine-settings.json"))).isFile());
    EXPECT_TRUE(QFileInfo(sharedPath(QStringLiteral("65534/machine-settings.json"))).isFile());
    EXPECT_EQ(machine.list(QString()).size(), 2);
}

// Whatever another user made first at a user's folder name, that user's
// writes go on (to a folder of theirs under a name nobody could foresee),
// every reader finds them, and nothing is written through what was planted.
TEST_F(SharedMachineSettingsTest, AFolderNameTakenByAnotherUserNeverBlocksWrites)
{
    const QString victim = tempPath(QStringLiteral("victim"));
    ASSERT_TRUE(test::writeTestFile(victim, "another program's file"));
    struct Plant {
        const char* what;
        QString command; // run by nobody, %1 = the name taken
    };
    const Plant plants[] = {
        {"a folder", QStringLiteral("mkdir '%1'")},
        {"a file", QStringLiteral("echo x > '%1'")},
        {"a link to a folder of root's", QStringLiteral("ln -s '%2' '%1'").arg(QStringLiteral("%1"), temp_.path())},
        {"a link to nowhere", QStringLiteral("ln -s /nonexistent '%1'")},
        {"a folder with a link at the file's name",
         QStringLiteral("mkdir '%1' && ln -s '%2' '%1/machine-settings.json'").arg(QStringLiteral("%1"), victim)},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.what);
        QTemporaryDir folder;
        useSharedFolder(folder);
        // nobody takes root's name, where the installer stores the content
        // password; root takes nobody's.
        ASSERT_EQ(shellAsNobody(plant.command.arg(sharedPath(folder, QStringLiteral("0")))).exitCode, 0);
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), plant.command.arg(sharedPath(folder, QStringLiteral("65534")))}),
            0);

        for (const char* value : {"first", "second"}) {
            const SettingsWriteResult written =
                machine.writeText(QStringLiteral("Software\\Orvane Darive"), QStringLiteral("ContentPassword"),
                                  QString::fromLatin1(value));
            ASSERT_TRUE(written) << qPrintable(written.failure->description());
        }
        const QStringList roots = QDir(folder.path()).entryList({QStringLiteral("0.*")}, QDir::Dirs);
        ASSERT_EQ(roots.size(), 1) << "one folder of root's, made once";
        EXPECT_EQ(roots[0].size(), 2 + 16) << qPrintable(roots[0]);
        EXPECT_EQ(machine.writeLocation(), sharedPath(folder, roots[0] + QStringLiteral("/machine-settings.json")));
        EXPECT_EQ(machine.read(QStringLiteral("Software\\Orvane Darive"), QStringLiteral("ContentPassword")),
                  QStringLiteral("second"));
        const Run nobodyReads = toolAsNobody({"--machine", "get", "Software\\Orvane Darive", "ContentPassword"});
        EXPECT_EQ(nobodyReads.out, "second\n") << nobodyReads.err.constData();

        const Run nobodyWrites = toolAsNobody({"--machine", "set", "K", "GuessWho", "42"});
        EXPECT_EQ(nobodyWrites.exitCode, 0) << nobodyWrites.err.constData();
        EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("GuessWho")), QStringLiteral("42"));
        EXPECT_EQ(toolAsNobody({"--machine", "get", "K", "GuessWho"}).out, "42\n");
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("65534.*")}, QDir::Dirs).size(), 1);
    }
    QFile untouched(victim);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), "another program's file");
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("machine-settings.json")))) << "nothing written through";
}

// Values in a folder named after root but made by nobody are nobody's: a
// reader goes by who owns a file, not by its name.
TEST_F(SharedMachineSettingsTest, AFileIsItsOwnersWhateverItsFolderIsCalled)
{
    writeAsNobody(sharedPath(QStringLiteral("0")),
                  R"({"keys": {"K": {"a": {"type": "text", "value": "nobody's", "version": 1}}}})");
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("nobody's"));
    ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("root's")));
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("root's"));
    EXPECT_EQ(toolAsNobody({"--machine", "get", "K", "a"}).out, "root's\n");
    EXPECT_NE(machine.writeLocation(), sharedPath(QStringLiteral("0/machine-settings.json")));
}

TEST_F(SharedMachineSettingsTest, NoUserCanRemoveAnotherUsersValues)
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
    EXPECT_EQ(toolAsNobody({"--machine", "get", "K", "kept"}).out, "root's\n");
}

// Values nobody wrote by hand, with versions and stamps far beyond anything
// written: each wins at most until the next write of another user, and no
// change of nobody's file but a write of a new file brings it back.
TEST_F(SharedMachineSettingsTest, NoForgedVersionOrStampOutranksALaterWrite)
{
    for (const char* name : {"huge", "high", "unversioned", "junk"})
        ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QString::fromLatin1(name), QStringLiteral("root's")));
    const QString nobodys = sharedPath(QStringLiteral("65534"));
    const QByteArray forged = R"({"keys": {"K": {
        "huge": {"type": "text", "value": "forged", "version": 1e300, "stamp": 8999999999999999},
        "high": {"type": "text", "value": "forged", "version": 1000000000000, "stamp": 8999999999999999},
        "unversioned": {"type": "text", "value": "forged", "stamp": 8999999999999999},
        "junk": {"type": "text", "value": "forged", "version": "99999", "stamp": 8999999999999999}}}})";
    writeAsNobody(nobodys, forged);
    const auto read = [&](const char* name) { return machine.read(QStringLiteral("K"), QString::fromLatin1(name)); };
    EXPECT_EQ(read("huge"), QStringLiteral("forged"));
    EXPECT_EQ(read("high"), QStringLiteral("forged"));
    EXPECT_EQ(read("unversioned"), QStringLiteral("root's")) << "a stamp alone orders nothing";
    EXPECT_EQ(read("junk"), QStringLiteral("root's"));

    waitForTheClockToPass(nobodys + QStringLiteral("/machine-settings.json"));
    for (const char* name : {"huge", "high"})
        ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QString::fromLatin1(name), QStringLiteral("root's again")));
    // nobody moves their file's change time, and rewrites it in place.
    ASSERT_EQ(shellAsNobody(QStringLiteral("chmod 600 '%1' && chmod 644 '%1' && cat '%1' > '%1.x' && cat '%1.x' > '%1'")
                                .arg(nobodys + QStringLiteral("/machine-settings.json")))
                  .exitCode,
              0);
    for (const char* name : {"huge", "high"}) {
        EXPECT_EQ(read(name), QStringLiteral("root's again")) << name;
        EXPECT_EQ(toolAsNobody({"--machine", "get", "K", name}).out, "root's again\n") << name;
    }

    // Writing the forged file anew is a later write of nobody's, which wins
    // until root writes again.
    const QString rootsFile = sharedPath(QStringLiteral("0/machine-settings.json"));
    waitForTheClockToPass(rootsFile);
    ASSERT_EQ(
        shellAsNobody(
            QStringLiteral("cd '%1' && cp machine-settings.json new && mv new machine-settings.json").arg(nobodys))
            .exitCode,
        0);
    EXPECT_EQ(read("huge"), QStringLiteral("forged"));
    waitForTheClockToPass(nobodys + QStringLiteral("/machine-settings.json"));
    ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QStringLiteral("huge"), QStringLiteral("root's last")));
    EXPECT_EQ(read("huge"), QStringLiteral("root's last"));
}

// A machine whose clock was once set far ahead stamps its writes with that
// time; once the clock is right again, later writes still win.
TEST_F(SharedMachineSettingsTest, AClockSetAheadOnceOutranksNoLaterWrite)
{
    SettingsFile ahead(SettingsRoot::Machine, [] { return qint64(4102444800) * 1000 * 1000; }); // 2100
    ASSERT_TRUE(ahead.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("ahead")));
    ASSERT_EQ(toolAsNobody({"--machine", "set", "K", "a", "nobody's"}).exitCode, 0);
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("nobody's"));
    // Any change of root's file leaves the order as it is.
    ASSERT_EQ(::chmod(QFile::encodeName(sharedPath(QStringLiteral("0/machine-settings.json"))).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(sharedPath(QStringLiteral("0/machine-settings.json"))).constData(), 0644), 0);
    ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QStringLiteral("b"), QStringLiteral("another value")));
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("nobody's"));
    EXPECT_EQ(toolAsNobody({"--machine", "get", "K", "a"}).out, "nobody's\n");
    ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("root's, on time")));
    EXPECT_EQ(toolAsNobody({"--machine", "get", "K", "a"}).out, "root's, on time\n");
}

// What another user can put in the shared folder costs a reader no more
// than a bounded look: a file too large is left out and named, and a folder
// stuffed with entries is listed only in part, and again only once it
// changes.
TEST_F(SharedMachineSettingsTest, AnotherUsersHugeFileOrEntriesAreLeftOutAndNamed)
{
    ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("root's")));
    const QString nobodys = sharedPath(QStringLiteral("65534"));
    const QByteArray small = R"({"keys": {"K": {"b": {"type": "text", "value": "nobody's", "version": 1}}}})";
    QByteArray huge = R"({"padding": ")" + QByteArray(SettingsFile::kMaxForeignFileSize, 'x') +
                      R"(", "keys": {"K": {"a": {"type": "text", "value": "huge", "version": 9}}}})";
    writeAsNobody(nobodys, small);
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("b")), QStringLiteral("nobody's"));
    EXPECT_EQ(machine.problems(), QStringList());
    writeAsNobody(nobodys, huge);
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("root's"));
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("b")), std::nullopt);
    ASSERT_EQ(machine.problems().size(), 1);
    EXPECT_TRUE(machine.problems()[0].contains(nobodys + QStringLiteral("/machine-settings.json")));
    EXPECT_TRUE(machine.problems()[0].contains(QStringLiteral("larger than")));
    writeAsNobody(nobodys, small);
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("b")), QStringLiteral("nobody's"));

    ASSERT_EQ(shellAsNobody(QStringLiteral("cd '%1' && seq -f 'junk%g' 1 %2 | xargs mkdir")
                                .arg(shared_.path())
                                .arg(SharedSettingsFolder::kMaxEntries))
                  .exitCode,
              0);
    const SharedSettingsFolder folder(shared_.path());
    EXPECT_FALSE(folder.userFolders().complete);
    EXPECT_LE(folder.userFolders().folders.size(), SharedSettingsFolder::kMaxEntries + 1);
    EXPECT_EQ(folder.userFolders().folders.value(0).path, sharedPath(QStringLiteral("0"))) << "root's own first";
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("root's"));
    ASSERT_TRUE(machine.writeText(QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("still root's")));
    EXPECT_EQ(machine.read(QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("still root's"));
    const QStringList problems = machine.problems();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(shared_.path())) << qPrintable(problems[0]);
    const Run listed = toolAsNobody({"--machine", "list"});
    EXPECT_EQ(listed.exitCode, 4);
    EXPECT_TRUE(listed.err.contains("more than")) << listed.err.constData();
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
