#include "ToolRun.h"

#include "TitleChecker.h"

#include "common/TitleManifest.h"
#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"
#include "platform/SoundDevice.h"
#include "platform/sqlcipher/SqlCipherDatabase.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace kiv;
using namespace kiv::test;

namespace {

using Kind = TitleRequirement::Kind;

// What this test adds to the manifest, so every kind of requirement is
// checked whatever the library's components register today.
const QString kText = QStringLiteral("kivcheck_test_text");
const QString kPicture = QStringLiteral("data3\\kivcheck_test.kiv");
const QString kSound = QStringLiteral("sound\\fx\\kivcheck_test.kiv");
const TitleManifest::Entries testEntries{
    {Kind::Text, kText, {}, QStringLiteral("checker test"), QStringLiteral("shows an empty text")},
    {Kind::Picture, kPicture, {}, QStringLiteral("checker test"), QStringLiteral("shows no background")},
    {Kind::Sound, kSound, {}, QStringLiteral("checker test"), QStringLiteral("stays silent")},
};

QByteArray wave(quint32 dataBytes, quint32 declaredDataBytes)
{
    QByteArray w("RIFF\0\0\0\0WAVEfmt ", 16);
    const auto put32 = [&w](quint32 v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&w](quint16 v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    put32(qToLittleEndian<quint32>(16));
    put16(qToLittleEndian<quint16>(1));     // PCM
    put16(qToLittleEndian<quint16>(1));     // mono
    put32(qToLittleEndian<quint32>(22050)); // rate
    put32(qToLittleEndian<quint32>(44100)); // bytes per second
    put16(qToLittleEndian<quint16>(2));     // block
    put16(qToLittleEndian<quint16>(16));    // bits
    w.append("data", 4);
    put32(qToLittleEndian<quint32>(declaredDataBytes));
    w.append(QByteArray(dataBytes, '\0'));
    return w;
}

class CheckTest : public KivTest {
protected:
    // One sample title for all the tests; each works on its own copy.
    static void SetUpTestSuite()
    {
        sampleDir_ = new QTemporaryDir;
#ifdef KIV_SAMPLE_TITLE_EXE
        const ToolResult r = runTool(QStringLiteral(KIV_SAMPLE_TITLE_EXE), {sampleDir_->path()});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
#endif
    }
    static void TearDownTestSuite()
    {
        delete sampleDir_;
        sampleDir_ = nullptr;
    }

    void SetUp() override
    {
        KivTest::SetUp();
#ifndef KIV_SAMPLE_TITLE_EXE
        GTEST_SKIP() << "built without the sample title";
#endif
        title_ = tempPath(QStringLiteral("title"));
        QDirIterator it(sampleDir_->path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = title_ + from.mid(sampleDir_->path().size());
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(from, to);
        }
        db()->execute(QStringLiteral("INSERT INTO strings (id, field) VALUES (?, ?)"), {kText, QStringLiteral("x")});
        QDir().mkpath(title_ + QStringLiteral("/data3"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(title_ + QStringLiteral("/data3/kivcheck_test.kiv"), "PNG"));
        write(QStringLiteral("sound/fx/kivcheck_test.kiv"), wave(100, 100));
    }

    // A connection that may write: the library's own opens are read-only.
    std::shared_ptr<Database> db()
    {
        return SqlCipherDatabase::open(title_ + QStringLiteral("/data.kiv"), ContentPassword(),
                                       SqlCipherDatabase::Access::ReadWrite);
    }

    void write(const QString& relative, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(title_ + QLatin1Char('/') + relative).path());
        QFile f(title_ + QLatin1Char('/') + relative);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QStringList problems() const
    {
        QStringList lines;
        for (const TitleProblem& p : TitleChecker(title_, ContentPassword()).check())
            lines.append(p.line());
        return lines;
    }

    static QTemporaryDir* sampleDir_;
    QString title_;
};

QTemporaryDir* CheckTest::sampleDir_ = nullptr;

} // namespace

TEST_F(CheckTest, SampleTitlePasses)
{
    EXPECT_EQ(problems(), QStringList());
    const ToolResult r = runTool(QStringLiteral(KIV_CHECK_EXE), {sampleDir_->path()});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("no problems found")));
}

TEST_F(CheckTest, EachBreakageIsReportedWithWhatHappensAtRunTime)
{
    db()->execute(QStringLiteral("DELETE FROM strings WHERE id = ?"), {kText});
    db()->execute(QStringLiteral("DELETE FROM data WHERE id = ?"), {QStringLiteral("teamid")});
    write(QStringLiteral("data3/kivcheck_test.kiv"), QByteArray("not a picture"));
    write(QStringLiteral("sound/fx/kivcheck_test.kiv"), QByteArray("RIFF\0\0\0\0WAVEthis is no sound", 27));
    const QStringList lines = problems();
    const auto reported = [&lines](const QString& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); });
    };
    EXPECT_TRUE(reported(QStringLiteral("text id \"kivcheck_test_text\": no row in table \"strings\" (read by checker "
                                        "test; at run time shows an empty text)")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reported(QStringLiteral("data id \"teamid\": no row in table \"data\" (read by GetTeamID")));
    EXPECT_TRUE(reported(QStringLiteral("data3\\kivcheck_test.kiv: picture does not decode")));
    EXPECT_TRUE(reported(QStringLiteral("sound\\fx\\kivcheck_test.kiv: sound does not decode: ")));
    EXPECT_EQ(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();

    QFile::remove(title_ + QStringLiteral("/sound/fx/kivcheck_test.kiv"));
    EXPECT_TRUE(problems().contains(
        QStringLiteral("sound\\fx\\kivcheck_test.kiv: file missing (read by checker test; at run time stays silent)")));
}

TEST_F(CheckTest, MissingTablesAndColumns)
{
    db()->execute(QStringLiteral("DROP TABLE data"));
    db()->execute(QStringLiteral("ALTER TABLE strings RENAME TO old_strings;"
                                 "CREATE TABLE strings (id TEXT COLLATE NOCASE, value TEXT)"));
    const QStringList lines = problems();
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("table \"data\": missing from data.kiv (read by GetData; at run time every "
                                            "data lookup")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("table \"strings\" column \"field\": missing"))) << all.toStdString();
    // Ids are still looked up where the id column exists.
    EXPECT_TRUE(all.contains(QStringLiteral("text id \"kivcheck_test_text\": no row"))) << all.toStdString();
}

TEST_F(CheckTest, DatabaseThatDoesNotOpenIsOneProblem)
{
    for (const QByteArray& damage : {QByteArray(4096, '\x5a'), QByteArray()}) {
        if (damage.isEmpty()) {
            // A database keyed with another password.
            service<DatabaseEngine>()
                .create(title_ + QStringLiteral("/data.kiv"), QStringLiteral("another"))
                ->execute(QStringLiteral("CREATE TABLE strings (id TEXT, field TEXT)"));
        } else {
            write(QStringLiteral("data.kiv"), damage);
        }
        const QStringList lines = problems();
        ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("data.kiv: Not a valid password"))) << lines[0].toStdString();
    }
    const ToolResult r = runTool(QStringLiteral(KIV_CHECK_EXE), {title_});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("data.kiv: "))) << r.out.toStdString();
}

TEST(SoundCheck, TellsPlayableSoundsFromBrokenOnesAsTheLibraryLoadsThem)
{
    QTemporaryDir dir;
    const struct {
        QByteArray bytes;
        bool playable;
    } cases[] = {
        {wave(100, 100), true},
        {wave(0, 0), false},
        {wave(10, 100), true}, // a truncated sound plays what is there
        {QByteArray("RIFF\0\0\0\0AVI LIST", 16), false},
        {QByteArray(), false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::number(n++));
        ASSERT_TRUE(writeTestFile(path, c.bytes));
        const QString why = service<SoundSystem>().fileProblem(path);
        EXPECT_EQ(why.isEmpty(), c.playable) << n << " " << why.toStdString();
    }
}
