// A Jet file is outside input: what its queries say never becomes SQL other
// than the one translated statement, and the converter writes nothing but
// its output, never over its source, and leaves nothing when interrupted.
#include "ImportFixture.h"
#include "JetFixtures.h"

#include "OutputFile.h"

#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"
#include "platform/QueryDef.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace kiv;
using namespace kiv::test;

namespace {

using ImportSafetyTest = ImportFixture;

// The stored condition of qryComputerHardwareInOwnerOrder, kept in the file
// as UTF-16: a payload of the same length takes its place.
const QString kStoredCondition = QStringLiteral("((([Asset Items].[Asset Category])=\"Computer Hardware\"))");

QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether a process runs with `argument` on its command line.
bool processWith(const QString& argument)
{
    const QByteArray wanted = QFile::encodeName(argument);
    for (const QString& id : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(id));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().split('\0').contains(wanted))
            return true;
    }
    return false;
}

} // namespace

TEST_F(ImportSafetyTest, StoredQueryNeverRunsAsMoreThanItsOneStatement)
{
    // Without separators between tokens "- -" was a comment, the text
    // literal's line break ended it, and the rest ran as statements of
    // their own: one made a table, the other a file outside the output.
    const char* const payloads[] = {
        "1 --'\n;CREATE TABLE injected(x);--'",
        "1 --'\n;COMMIT;ATTACH \"q\" AS p;CREATE TABLE p.t(x);--'",
    };
    for (const char* payload : payloads) {
        const QString source = copyFixture(QStringLiteral("ASampleDatabase.accdb"));
        QByteArray bytes = readAll(source);
        const qsizetype at = bytes.indexOf(utf16(kStoredCondition));
        ASSERT_GE(at, 0);
        bytes.replace(at, kStoredCondition.size() * 2,
                      utf16(QString::fromLatin1(payload).leftJustified(kStoredCondition.size(), QLatin1Char(' '))));
        ASSERT_TRUE(writeTestFile(source, bytes));
        const QString work = tempPath(QStringLiteral("work"));
        const QString out = tempPath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(work) && QDir().mkpath(out));

        const ToolResult r = runTool(QStringLiteral(KIV_IMPORT_EXE), {source, out + QStringLiteral("/data.kiv")}, work);
        ASSERT_EQ(r.exitCode, 0) << payload << ": " << r.err.toStdString();
        EXPECT_EQ(entries(work), QStringList()) << payload;
        EXPECT_EQ(entries(out), QStringList{QStringLiteral("data.kiv")}) << payload;
        const auto db = service<DatabaseEngine>().open(out + QStringLiteral("/data.kiv"), ContentPassword());
        EXPECT_EQ(db->tableNames(), QStringList{QStringLiteral("Asset Items")}) << payload;
        EXPECT_EQ(db->openRecordset(QStringLiteral("PRAGMA database_list"))->recordCount(), 1);
        // The condition is now arithmetic on a text: 1 - -'...' is 1, true
        // for every row.
        EXPECT_EQ(db->queryDef(QStringLiteral("qryComputerHardwareInOwnerOrder")).openRecordset()->recordCount(), 65);
        const auto sql = db->openRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                           {QStringLiteral("qryComputerHardwareInOwnerOrder")});
        EXPECT_FALSE(sql->field(0).toString().contains(QLatin1Char('\n'))) << sql->field(0).toString().toStdString();
        QDir(work).removeRecursively();
        QDir(out).removeRecursively();
        QFile::remove(source);
    }
}

// The converter prepares what comes from a file as one statement and
// refuses any text after it, where running it as a script would run it.
TEST_F(ImportSafetyTest, TextAfterTheStatementIsRefusedNotRun)
{
    const auto db = service<DatabaseEngine>().create(tempPath(QStringLiteral("one.kiv")), QString());
    EXPECT_THROW(db->openRecordset(QStringLiteral("CREATE VIEW v AS SELECT 1; CREATE TABLE injected(x)")), KivError);
    EXPECT_THROW(db->openRecordset(QStringLiteral("SELECT 1 -- \n; CREATE TABLE injected(x)")), KivError);
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT count(*) FROM sqlite_master"))->field(0).toInt(), 0);
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT 2;  \n"))->field(0).toInt(), 2);
}

TEST_F(ImportSafetyTest, SourceGivenAsTheOutputIsRefusedBeforeAnythingIsWritten)
{
    const QString source = copyFixture(QStringLiteral("DateTestDatabase.mdb"));
    const QByteArray original = readAll(source);
    ASSERT_TRUE(QFile::link(source, tempPath(QStringLiteral("link.mdb"))));
    ASSERT_EQ(::link(QFile::encodeName(source).constData(),
                     QFile::encodeName(tempPath(QStringLiteral("hard.mdb"))).constData()),
              0);
    const QStringList before = entries(temp_.path());
    const QString outputs[] = {source, QStringLiteral("./DateTestDatabase.mdb"), QStringLiteral("link.mdb"),
                               tempPath(QStringLiteral("hard.mdb")),
                               tempPath(QStringLiteral("sub/../DateTestDatabase.mdb"))};
    QDir().mkpath(tempPath(QStringLiteral("sub")));
    for (const QString& output : outputs) {
        const ToolResult r =
            runTool(QStringLiteral(KIV_IMPORT_EXE), {QStringLiteral("DateTestDatabase.mdb"), output}, temp_.path());
        EXPECT_EQ(r.exitCode, 2) << output.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("kiv-import: SOURCE and OUTPUT are the same file")))
            << output.toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(readAll(source), original) << output.toStdString();
        QStringList now = entries(temp_.path());
        now.removeAll(QStringLiteral("sub"));
        EXPECT_EQ(now, before) << output.toStdString();
    }
}

TEST_F(ImportSafetyTest, OutputIsBuiltInAFolderOfItsOwnAndMovedIntoPlace)
{
    const QString output = tempPath(QStringLiteral("data.kiv"));
    ASSERT_TRUE(writeTestFile(output, "the old title database"));
    const mode_t mask = ::umask(0022);
    {
        jet::OutputFile first(output), second(output);
        const QFileInfo folder(QFileInfo(first.buildPath()).path());
        EXPECT_EQ(folder.path(), temp_.path());
        EXPECT_NE(QFileInfo(second.buildPath()).path(), folder.filePath());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.filePath()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << "open to its owner alone";
        ASSERT_TRUE(writeTestFile(first.buildPath(), "new"));
        ASSERT_TRUE(writeTestFile(first.buildPath() + QStringLiteral("-journal"), "journal"));
        ASSERT_TRUE(writeTestFile(second.buildPath(), "abandoned"));
        first.commit();
        EXPECT_EQ(readAll(output), QByteArray("new"));
        ASSERT_EQ(::stat(QFile::encodeName(output).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0644u) << "the permissions of any new file";
    }
    ::umask(mask);
    // The journal went with the folder; so did the file never committed.
    EXPECT_EQ(entries(temp_.path()), QStringList{QStringLiteral("data.kiv")});
}

// An interrupt at any point of a conversion (before the build folder, with
// the file being created and its journal beside it, while rows are copied)
// leaves the folder as it was.
TEST_F(ImportSafetyTest, InterruptedConversionLeavesNothingBehind)
{
    const QString source = tempPath(QStringLiteral("in/grown.accdb"));
    QDir().mkpath(tempPath(QStringLiteral("in")));
    growJetTable(copyFixture(QStringLiteral("ASampleDatabase.accdb")), source, QStringLiteral("Asset Items"), 300);
    const QString out = tempPath(QStringLiteral("out"));
    QDir().mkpath(out);
    // What to wait for in the output folder before the signal; empty: none.
    const QString stages[] = {QString(), QStringLiteral("data.kiv."), QStringLiteral("building.kiv-journal"),
                              QStringLiteral("building.kiv")};
    const auto seen = [&out](const QString& stage) {
        if (stage.isEmpty())
            return true;
        for (const QString& name : QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (name.startsWith(stage) || QFile::exists(out + QLatin1Char('/') + name + QLatin1Char('/') + stage))
                return true;
        }
        return false;
    };
    int interrupted = 0;
    for (int signal : {SIGINT, SIGTERM}) {
        for (const QString& stage : stages) {
            QProcess tool;
            tool.start(QStringLiteral(KIV_IMPORT_EXE), {source, out + QStringLiteral("/data.kiv")});
            ASSERT_TRUE(tool.waitForStarted());
            QElapsedTimer clock;
            clock.start();
            while (!seen(stage) && tool.state() == QProcess::Running && clock.elapsed() < 30000)
                QThread::yieldCurrentThread();
            ::kill(pid_t(tool.processId()), signal);
            ASSERT_TRUE(tool.waitForFinished(30000));
            // The reader's process ends with the tool.
            clock.restart();
            while (processWith(source) && clock.elapsed() < 10000)
                QThread::yieldCurrentThread();
            EXPECT_FALSE(processWith(source)) << "a reader outlived the tool";
            if (tool.exitStatus() == QProcess::CrashExit || tool.exitCode() == 128 + signal) {
                ++interrupted;
                EXPECT_EQ(entries(out), QStringList()) << "signal " << signal << " at " << stage.toStdString();
            } else {
                // It finished first: then the output is whole.
                EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
                EXPECT_EQ(entries(out), QStringList{QStringLiteral("data.kiv")});
                QFile::remove(out + QStringLiteral("/data.kiv"));
            }
        }
    }
    EXPECT_GE(interrupted, 4);
}
