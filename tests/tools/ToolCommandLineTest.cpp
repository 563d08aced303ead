// The command lines of the three tools: one line saying what was wrong,
// --help and --version, options in any order, and nothing on stderr but the
// tool's own lines.
#include "ToolCommandLine.h"
#include "ImportFixture.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace kiv::test;

namespace {

const QString kImport = QStringLiteral(KIV_IMPORT_EXE);
const QString kCheck = QStringLiteral(KIV_CHECK_EXE);
const QString kSettings = QStringLiteral(KIVSETTINGS_EXE);

QString toolName(const QString& program)
{
    return program.section(QLatin1Char('/'), -1);
}

using ToolCommandLineTest = ImportFixture;

} // namespace

TEST_F(ToolCommandLineTest, WrongArgumentsAreToldInOneLineWithAHint)
{
    const struct {
        QString program;
        QStringList arguments;
        QString what;
    } cases[] = {
        {kImport, {}, QStringLiteral("missing SOURCE and OUTPUT")},
        {kImport, {QStringLiteral("a.mdb")}, QStringLiteral("missing OUTPUT")},
        {kImport,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         QStringLiteral("unexpected argument 'c'")},
        {kImport,
         {QStringLiteral("--bogus"), QStringLiteral("a"), QStringLiteral("b")},
         QStringLiteral("unknown option '--bogus'")},
        {kImport,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("--read-timeout")},
         QStringLiteral("option '--read-timeout' needs a value")},
        {kImport,
         {QStringLiteral("--read-timeout=soon"), QStringLiteral("a"), QStringLiteral("b")},
         QStringLiteral("--read-timeout takes a number of seconds above 0, not 'soon'")},
        {kImport,
         {QStringLiteral("--skip-untranslatable=yes"), QStringLiteral("a"), QStringLiteral("b")},
         QStringLiteral("option '--skip-untranslatable' takes no value")},
        {kCheck, {}, QStringLiteral("missing TITLE_FOLDER")},
        {kCheck, {QStringLiteral("-x"), QStringLiteral("folder")}, QStringLiteral("unknown option '-x'")},
        {kCheck, {temp_.path(), QStringLiteral("nowhere.ui")}, QStringLiteral("no screen nowhere.ui")},
        {kCheck, {temp_.path(), temp_.path()}, QStringLiteral("no .ui file in %1").arg(temp_.path())},
        {kSettings, {}, QStringLiteral("missing COMMAND")},
        {kSettings, {QStringLiteral("list")}, QStringLiteral("missing --machine or --user")},
        {kSettings, {QStringLiteral("frob"), QStringLiteral("--user")}, QStringLiteral("unknown command 'frob'")},
        {kSettings,
         {QStringLiteral("get"), QStringLiteral("key"), QStringLiteral("--user")},
         QStringLiteral("'get' takes KEY NAME")},
        {kSettings,
         {QStringLiteral("--user"), QStringLiteral("set-number"), QStringLiteral("k"), QStringLiteral("n"),
          QStringLiteral("x")},
         QStringLiteral("not a 32-bit number: x")},
    };
    for (const auto& c : cases) {
        const QString tool = toolName(c.program);
        const ToolResult r = runTool(c.program, c.arguments);
        EXPECT_EQ(r.exitCode, 2) << tool.toStdString() << " " << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(tool, c.what));
    }
}

TEST_F(ToolCommandLineTest, EveryToolHasHelpAndVersion)
{
    for (const QString& program : {kImport, kCheck, kSettings}) {
        const QString tool = toolName(program);
        ToolResult r;
        for (const QString& version : {QStringLiteral("--version"), QStringLiteral("-V"), QStringLiteral("--vers")}) {
            r = runTool(program, {version});
            EXPECT_EQ(r.exitCode, 0) << tool.toStdString() << " " << version.toStdString();
            EXPECT_EQ(r.out, QStringLiteral("%1 (KIVCommon2) %2\n").arg(tool, QStringLiteral(KIV_VERSION)));
        }
        for (const QString& help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            r = runTool(program, {QStringLiteral("x"), help});
            EXPECT_EQ(r.exitCode, 0) << tool.toStdString();
            EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: ") + tool)) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains(QStringLiteral("--version"))) << tool.toStdString();
            EXPECT_EQ(r.err, QString());
        }
    }
}

TEST_F(ToolCommandLineTest, OptionsComeBeforeOrAfterTheOtherArguments)
{
    const QString key = QStringLiteral("Software\\Test");
    EXPECT_EQ(runTool(kSettings, {QStringLiteral("set"), key, QStringLiteral("Name"), QStringLiteral("v"),
                                  QStringLiteral("--user")})
                  .exitCode,
              0);
    EXPECT_EQ(runTool(kSettings, {QStringLiteral("set-number"), QStringLiteral("--user"), key, QStringLiteral("N"),
                                  QStringLiteral("-5")})
                  .exitCode,
              0);
    EXPECT_EQ(runTool(kSettings, {QStringLiteral("get"), key, QStringLiteral("Name"), QStringLiteral("--user")}).out,
              QStringLiteral("v\n"));
    EXPECT_EQ(runTool(kSettings, {QStringLiteral("--user"), QStringLiteral("get"), key, QStringLiteral("N")}).out,
              QStringLiteral("-5\n"));
    // "--" ends the options: a text that starts with dashes is a value.
    EXPECT_EQ(runTool(kSettings, {QStringLiteral("--user"), QStringLiteral("--"), QStringLiteral("set"), key,
                                  QStringLiteral("Name"), QStringLiteral("--x")})
                  .exitCode,
              0);
    EXPECT_EQ(runTool(kSettings, {QStringLiteral("get"), key, QStringLiteral("Name"), QStringLiteral("--user")}).out,
              QStringLiteral("--x\n"));

    const QString source = copyFixture(QStringLiteral("CategoriesCustomers.mdb"));
    ToolResult r = runImport({source, tempPath(QStringLiteral("a.kiv")), QStringLiteral("--skip-untranslatable")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runImport({QStringLiteral("--read-timeout"), QStringLiteral("10"), source,
                   QStringLiteral("--skip-untranslatable"), tempPath(QStringLiteral("b.kiv"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

// Run as on a machine without a display or a session: Qt's warnings (a
// missing runtime folder) are not the tools' to print.
TEST_F(ToolCommandLineTest, HeadlessRunsPrintNoneOfQtsWarnings)
{
    const QString source = copyFixture(QStringLiteral("Jet3Contacts.mdb"));
    const struct {
        QString program;
        QStringList arguments;
        int exitCode;
    } runs[] = {
        {kCheck, {temp_.path()}, 1}, // a folder without data.kiv: problems on stdout
        {kImport, {source, tempPath(QStringLiteral("out.kiv"))}, 0},
        {kSettings, {QStringLiteral("--user"), QStringLiteral("list")}, 0},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& run : runs) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(run.program, run.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), run.exitCode) << toolName(run.program).toStdString();
        EXPECT_EQ(process.readAllStandardError(), QByteArray()) << toolName(run.program).toStdString();
    }
}

// A long option may be shortened to a beginning no other option shares.
TEST(ToolCommandLine, LongOptionsMayBeShortenedWhereNoOtherBeginsAlike)
{
    using kiv::tools::ToolCommandLine;
    ToolCommandLine line("usage\n", {{QStringLiteral("--skip-untranslatable"), false},
                                     {QStringLiteral("--skip-views"), false},
                                     {QStringLiteral("--read-timeout"), true}});
    EXPECT_EQ(line.parse({QStringLiteral("--skip-u"), QStringLiteral("a"), QStringLiteral("--read=5")}), std::nullopt);
    EXPECT_TRUE(line.isSet(QStringLiteral("--skip-untranslatable")));
    EXPECT_FALSE(line.isSet(QStringLiteral("--skip-views")));
    EXPECT_EQ(line.value(QStringLiteral("--read-timeout")), QStringLiteral("5"));
    EXPECT_EQ(line.arguments(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(line.parse({QStringLiteral("--skip")}), 2) << "ambiguous";
    EXPECT_EQ(line.parse({QStringLiteral("--")}), std::nullopt) << "the end of the options, not a beginning";
    EXPECT_EQ(line.parse({QStringLiteral("--x")}), 2);
}
