#include "ToolRun.h"

#include "TitleChecker.h"

#include "common/TitleManifest.h"
#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"
#include "platform/Drives.h"
#include "platform/SoundDevice.h"
#include "platform/fake/FakeDrives.h"
#include "platform/sqlcipher/SqlCipherDatabase.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"
#include "video/TourColumns.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>

using namespace kiv;
using namespace kiv::test;

namespace {

using Kind = TitleRequirement::Kind;

// What this test adds to the manifest (in SetUpTestSuite), so every kind of requirement is
// checked whatever the library's components register today.
const QString kText = QStringLiteral("kivcheck_test_text");
const QString kPicture = QStringLiteral("data3\\kivcheck_test.kiv");
const QString kSound = QStringLiteral("sound\\fx\\kivcheck_test.kiv");
const TitleManifest::Entries testEntries{
    QStringLiteral("the checker's test window"),
    {
        {Kind::Text, kText, {}, QStringLiteral("checker test"), QStringLiteral("shows an empty text")},
        {Kind::Picture, kPicture, {}, QStringLiteral("checker test"), QStringLiteral("shows no background")},
        {Kind::Sound, kSound, {}, QStringLiteral("checker test"), QStringLiteral("stays silent")},
    }};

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
        TitleManifest::add(testEntries);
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

    // The lines of the problems found, notes left out.
    QStringList problems(const QStringList& screens = {}) const
    {
        QStringList lines;
        for (const TitleProblem& p : TitleChecker(title_, ContentPassword(), screens).check()) {
            if (!p.note)
                lines.append(p.line());
        }
        return lines;
    }

    void writePicture(const QString& relative)
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QDir().mkpath(QFileInfo(title_ + QLatin1Char('/') + relative).path());
        ASSERT_TRUE(picture.save(title_ + QLatin1Char('/') + relative, "PNG"));
    }

    // Gives the title everything the controls of the start screen fixture
    // read with the properties it sets; returns the tour's first place.
    QString prepareStartScreen()
    {
        for (const char* state : {"up", "down", "off", "no"})
            writePicture(QStringLiteral("skin/tour_%1.kiv").arg(QLatin1String(state)));
        writePicture(QStringLiteral("skin/wait.kiv"));
        write(QStringLiteral("help/about.htm"), "<html></html>");
        db()->execute(QStringLiteral("CREATE TABLE mytour AS SELECT * FROM videotour"));
        QStringList places;
        for (const auto rs = db()->openRecordset(QStringLiteral("SELECT DISTINCT videoId FROM mytour ORDER BY 1"));
             !rs->isEOF(); rs->moveNext())
            places.append(rs->field(0).toString());
        for (const QString& place : places)
            write(QStringLiteral("clips/v%1.kiv").arg(place), "clip");
        db()->execute(QStringLiteral("CREATE TABLE people (id INTEGER, title TEXT, imagecount TEXT);"
                                     "INSERT INTO people VALUES (7, 'Ann', '2'), (8, 'Bob', '0')"));
        writePicture(QStringLiteral("faces/p0007101.kiv"));
        writePicture(QStringLiteral("faces/p0007102.kiv"));
        return places.value(0);
    }

    static QString startScreen()
    {
        return fixturePath(QStringLiteral("screens/start.ui"));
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
                                        "test on the checker's test window; at run time shows an empty text)")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reported(QStringLiteral("data id \"teamid\": no row in table \"data\" (read by GetTeamID")));
    EXPECT_TRUE(reported(QStringLiteral("data3\\kivcheck_test.kiv: picture does not decode")));
    EXPECT_TRUE(reported(QStringLiteral("sound\\fx\\kivcheck_test.kiv: sound does not decode: ")));
    EXPECT_EQ(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();

    QFile::remove(title_ + QStringLiteral("/sound/fx/kivcheck_test.kiv"));
    EXPECT_TRUE(problems().contains(
        QStringLiteral("sound\\fx\\kivcheck_test.kiv: file missing (read by checker test on the checker's test "
                       "window; at run time stays silent)")));
}

TEST_F(CheckTest, MissingTablesAndColumns)
{
    db()->execute(QStringLiteral("DROP TABLE data"));
    db()->execute(QStringLiteral("ALTER TABLE strings RENAME TO old_strings;"
                                 "CREATE TABLE strings (id TEXT COLLATE NOCASE, value TEXT)"));
    const QStringList lines = problems();
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(
        all.contains(QStringLiteral("table \"data\": missing from data.kiv (read by GetData on every screen; at "
                                    "run time every data lookup")))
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

TEST_F(CheckTest, EachBreakageOfAScreenNamesTheControlAndTheScreenThatFail)
{
    const QString place = prepareStartScreen();
    ASSERT_FALSE(place.isEmpty());
    ASSERT_EQ(problems({startScreen()}), QStringList());

    const struct {
        std::function<void()> breakIt;
        QString subject;
        QString component;
        QString screen;
    } cases[] = {
        {[&] { QFile::remove(title_ + QStringLiteral("/skin/tour_down.kiv")); }, QStringLiteral("skin\\tour_down.kiv"),
         QStringLiteral("kivButton"), QStringLiteral("start.ui, kivButton \"btnTour\"")},
        {[&] { write(QStringLiteral("skin/wait.kiv"), "not a picture"); }, QStringLiteral("skin\\wait.kiv"),
         QStringLiteral("KIVVideoPlayer"), QStringLiteral("start.ui, KIVVideoPlayer \"player\"")},
        {[&] {
             QStringList kept = TourColumns();
             kept.removeAll(QStringLiteral("soundFX"));
             kept.removeAll(QStringLiteral("invisible"));
             db()->execute(QStringLiteral("CREATE TABLE kept AS SELECT %1 FROM mytour; DROP TABLE mytour;"
                                          "ALTER TABLE kept RENAME TO mytour")
                               .arg(kept.join(u',')));
         },
         QStringLiteral("table \"mytour\" column \"soundFX\""), QStringLiteral("videoNav"),
         QStringLiteral("start.ui, videoNav \"nav\"")},
        {[] {}, QStringLiteral("table \"mytour\" column \"invisible\""), QStringLiteral("videoNav"),
         QStringLiteral("start.ui, videoNav \"nav\"")},
        {[&] { QFile::remove(title_ + QStringLiteral("/clips/v%1.kiv").arg(place)); },
         QStringLiteral("clips\\v%1.kiv").arg(place), QStringLiteral("videoNav"),
         QStringLiteral("start.ui, videoNav \"nav\"")},
        {[&] { QFile::remove(title_ + QStringLiteral("/help/about.htm")); }, QStringLiteral("help\\about.htm"),
         QStringLiteral("InfoWeb"), QStringLiteral("start.ui, InfoWeb \"info\"")},
        {[&] { QFile::remove(title_ + QStringLiteral("/faces/p0007102.kiv")); }, QStringLiteral("faces\\p0007102.kiv"),
         QStringLiteral("games"), QStringLiteral("start.ui, games \"launcher\"")},
        {[&] { QFile::remove(title_ + QStringLiteral("/data3/b/b_covers.kiv")); },
         QStringLiteral("data3\\b\\b_covers.kiv"), QStringLiteral("frmZoomScreen"), QStringLiteral("frmZoomScreen")},
    };
    for (const auto& c : cases)
        c.breakIt();
    const QList<TitleProblem> found = TitleChecker(title_, ContentPassword(), {startScreen()}).check();
    QStringList lines;
    for (const TitleProblem& p : found)
        lines.append(p.line());
    for (const auto& c : cases) {
        const auto p =
            std::find_if(found.begin(), found.end(), [&](const TitleProblem& p) { return p.subject == c.subject; });
        ASSERT_NE(p, found.end()) << c.subject.toStdString() << "\n" << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(p->component, c.component);
        EXPECT_EQ(p->screen, c.screen);
        EXPECT_FALSE(p->note);
    }
    EXPECT_EQ(found.size(), std::size(cases)) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "skin\\tour_down.kiv: file missing (read by kivButton on start.ui, kivButton \"btnTour\"; at run time the "
        "button shows an empty face when pressed)")))
        << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CheckTest, MediaMissingFromTheHardDiskIsLookedForOnTheDiscWhenADriveHoldsIt)
{
    const QString place = prepareStartScreen();
    const QString clip = QStringLiteral("clips\\v%1.kiv").arg(place);
    QFile::remove(title_ + QStringLiteral("/clips/v%1.kiv").arg(place));
    db()->execute(QStringLiteral("INSERT INTO cdlocations (path, volumelabel, message) VALUES ('clips\\v', 'CLIPS', "
                                 "'Insert the clips disc')"));
    const QString disc = tempPath(QStringLiteral("disc/"));
    fake::FakeDrives drives;
    ScopedService<Drives> installed(drives);

    const struct {
        QList<fake::FakeDrives::Drive> drives;
        bool onDisc;
        QString problem; // empty: none; else the start of the line
        bool note;
    } cases[] = {
        {{},
         false,
         QStringLiteral("clips\\v: %1 is not on the hard disk; cdlocations places the folder on the disc "
                        "\"CLIPS\", which no drive holds")
             .arg(clip),
         true},
        {{{tempPath(QStringLiteral("empty/")), QStringLiteral("OTHER")}, {disc, QStringLiteral("CLIPS")}},
         true,
         {},
         false},
        {{{disc, QStringLiteral("CLIPS")}},
         false,
         clip + QStringLiteral(": missing on the hard disk and on the disc \"CLIPS\""),
         false},
    };
    for (const auto& c : cases) {
        drives.drives = c.drives;
        QFile::remove(disc + QStringLiteral("clips/v%1.kiv").arg(place));
        if (c.onDisc) {
            ASSERT_TRUE(writeTestFile(disc + QStringLiteral("clips/v%1.kiv").arg(place), "clip"));
        }
        const QList<TitleProblem> found = TitleChecker(title_, ContentPassword(), {startScreen()}).check();
        ASSERT_EQ(found.size(), c.problem.isEmpty() ? 0 : 1) << c.problem.toStdString();
        if (!c.problem.isEmpty()) {
            EXPECT_TRUE(found[0].line().startsWith((c.note ? QStringLiteral("note: ") : QString()) + c.problem))
                << found[0].line().toStdString();
            EXPECT_EQ(found[0].note, c.note);
            EXPECT_EQ(found[0].screen, QStringLiteral("start.ui, videoNav \"nav\""));
        }
    }

    // A note alone does not fail the title.
    drives.drives.clear();
    const ToolResult r = runTool(QStringLiteral(KIV_CHECK_EXE), {title_, startScreen()});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("note: clips\\v: "))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("no problems found")));

    db()->execute(QStringLiteral("DELETE FROM cdlocations WHERE path = 'clips\\v'"));
    EXPECT_EQ(problems({startScreen()}),
              QStringList(clip + QStringLiteral(": file missing, and cdlocations places no disc for \"clips\\v\" (read "
                                                "by videoNav on start.ui, videoNav \"nav\"; at run time the title's "
                                                "disc is asked for; without it the place has no video and the tour "
                                                "stays where it was)")));
}

TEST_F(CheckTest, ScreensThatDoNotLoadAreProblemsOfTheirOwn)
{
    prepareStartScreen();
    const QString typo = QStringLiteral(R"(<?xml version="1.0"?><ui version="4.0"><widget class="QWidget" name="w">)"
                                        R"(<widget class="kiv::kivButon" name="btnTypo"/></widget></ui>)");
    const struct {
        QByteArray contents;
        QString subject;
        QString problem; // the start of it
    } cases[] = {
        {QByteArray(R"(<?xml version="1.0"?><ui version="4.0"><widget class="QWidget" name="w">)"),
         QStringLiteral("truncated.ui"), QStringLiteral("does not parse: Premature end of document")},
        {QByteArray("<html><body/></html>"), QStringLiteral("page.ui"),
         QStringLiteral("does not parse: not a Qt Designer form")},
        {QByteArray(), QStringLiteral("empty.ui"), QStringLiteral("does not parse: ")},
        {"<ui>" + QByteArray("<widget>").repeated(100000), QStringLiteral("deep.ui"),
         QStringLiteral("does not parse: elements nested deeper than")},
        {typo.toUtf8(), QStringLiteral("kiv::kivButon \"btnTypo\""), QStringLiteral("is no control of this library")},
    };
    QStringList screens{startScreen()};
    for (const auto& c : cases) {
        const QString file = c.subject.endsWith(QLatin1String(".ui")) ? c.subject : QStringLiteral("typo.ui");
        ASSERT_TRUE(writeTestFile(tempPath(file), c.contents));
        screens.append(tempPath(file));
    }
    const QList<TitleProblem> found = TitleChecker(title_, ContentPassword(), screens).check();
    ASSERT_EQ(found.size(), std::size(cases));
    for (qsizetype i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].subject, cases[i].subject);
        EXPECT_TRUE(found[i].problem.startsWith(cases[i].problem)) << found[i].line().toStdString();
        EXPECT_EQ(found[i].screen, QFileInfo(screens[i + 1]).fileName());
    }

    const ToolResult r = runTool(QStringLiteral(KIV_CHECK_EXE), {title_, screens.last()});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_EQ(runTool(QStringLiteral(KIV_CHECK_EXE), {title_, fixturePath(QStringLiteral("screens"))}).exitCode, 0);
}

TEST_F(CheckTest, EveryControlOfTheDesignerPluginIsKnown)
{
    for (const TitleProblem& p : TitleChecker(title_, ContentPassword(), {QStringLiteral(KIV_DESIGNER_FORM)}).check())
        EXPECT_NE(p.problem, QStringLiteral("is no control of this library")) << p.line().toStdString();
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

TEST_F(CheckTest, TheClickSoundsAButtonNamesAreChecked)
{
    const QString screen = tempPath(QStringLiteral("clicks.ui"));
    QFile file(screen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<ui version="4.0"><class>Clicks</class><widget class="QWidget" name="Clicks">
  <widget class="kiv::kivButton" name="kivButton_go">
   <property name="sfnSoundMouseDown"><string>clack</string></property>
   <property name="sfnSoundMouseUp"><string>g1_s03</string></property>
  </widget>
 </widget></ui>)");
    file.close();
    EXPECT_EQ(problems({screen}), QStringList(QStringLiteral(
                                      "sound\\fx\\clack.kiv: file missing (read by kivButton on clicks.ui, kivButton "
                                      "\"kivButton_go\"; at run time the button's click is silent)")));
}

TEST_F(CheckTest, AFileReadByManyIsOneLineAndWhatStopsTheTitleComesFirst)
{
    QFile::remove(title_ + QStringLiteral("/data3/b/print_up.kiv"));
    db()->execute(QStringLiteral("DROP TABLE data"));
    const QStringList lines = problems();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("table \"data\": missing from data.kiv"))) << lines[0].toStdString();
    const QStringList printUp = lines.filter(QStringLiteral("data3\\b\\print_up.kiv"));
    ASSERT_EQ(printUp.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    // One line names both readers, in the order the components are listed.
    for (const char* reader :
         {"frmZoomScreen on frmZoomScreen; at run time ", "frmPrintRoom on frmPrintRoom; at run time "})
        EXPECT_TRUE(printUp[0].contains(QLatin1String(reader))) << printUp[0].toStdString();
    EXPECT_TRUE(printUp[0].startsWith(QStringLiteral("data3\\b\\print_up.kiv: file missing (read by ")));
    EXPECT_TRUE(printUp[0].contains(QStringLiteral("; also read by ")));

    const ToolResult r = runTool(QStringLiteral(KIV_CHECK_EXE), {title_});
    EXPECT_EQ(r.exitCode, 1);
    // The last line counts them (the disc's folder not checked is a note).
    EXPECT_TRUE(r.out.endsWith(
        QStringLiteral(": %1 problems found, 1 of them fatal (listed first); 1 note\n").arg(lines.size())))
        << r.out.toStdString();
}
