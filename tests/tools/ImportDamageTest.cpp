// Damaged Jet files end in a clear error and no output, whatever libmdb does
// with them, and never convert with part of their contents missing.
#include "ChildProcesses.h"
#include "ImportFixture.h"

#include "JetImporter.h"
#include "JetReaderProcess.h"

#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"

#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace kiv;
using namespace kiv::test;

namespace {

// Patches copies of Jet fixtures through damaged(), runs the import tool on them and checks the
// error text and the folder afterwards. Where a fault can't be had from file bytes at will, the
// tests drive jet::Importer with a hand-made source, or signal the child process that
// jet::ReaderProcess starts, found through childProcesses(). The offsets and expected messages
// belong to the page layout of these exact fixtures, so replacing a fixture means working them out
// again.
constexpr qint64 kJet4Page = 4096;
constexpr qint64 kJet3Page = 2048;

using ImportDamageTest = ImportFixture;

// The processes this thread started that still run: a reader's, here.
QList<pid_t> childProcesses()
{
    return test::childProcesses(::getpid(), pid_t(::syscall(SYS_gettid)));
}

// A source whose one table gives rows of the wrong width.
class RaggedSource : public jet::Source {
public:
    explicit RaggedSource(QVariantList row) : row_(std::move(row)) {}

    QList<jet::Table> tables() override
    {
        // Two columns are declared here, so a row of any other length is ragged.
        return {{QStringLiteral("t"),
                 {{QStringLiteral("a"), jet::ColumnType::Long}, {QStringLiteral("b"), jet::ColumnType::Text}},
                 {},
                 1,
                 0}};
    }
    // Hands over the stored row once, whatever table is asked for.
    void readRows(const QString&, const std::function<void(const QVariantList&)>& row) override { row(row_); }
    QList<jet::StoredQuery> queries() override { return {}; }
    QStringList linkedTables() override { return {}; }

private:
    QVariantList row_;
};

} // namespace

TEST_F(ImportDamageTest, DamagedFilesFailWithAMessageAndLeaveNothing)
{
    const struct {
        const char* fixture;
        Damage damage;
        const char* message;
    } cases[] = {
        // One byte that makes libmdb crash in mdb_map_find_next.
        {"DateTestDatabase.mdb",
         {Damage::Xor, 73783, 0x80},
         "the Jet reader crashed (Segmentation fault) while "
         "reading table 'DateTest'"},
        // Each of these converted to "0 tables, 0 rows" with exit 0: the
        // catalog's page cut off, zeroed, swapped or copied over.
        {"DateTestDatabase.mdb", {Damage::Cut, 6 * kJet4Page}, "table 'MSysObjects' records 25 rows, but 0 could"},
        {"DateTestDatabase.mdb", {Damage::Zero, 17 * kJet4Page, 0, kJet4Page}, "table 'MSysObjects' records 25 rows"},
        {"DateTestDatabase.mdb",
         {Damage::Swap, 10 * kJet4Page, 17 * kJet4Page, kJet4Page},
         "table 'MSysObjects' records 25 rows"},
        {"ASampleDatabase.accdb", {Damage::Zero, 6 * kJet4Page, 0, kJet4Page}, "table 'MSysObjects' records 47 rows"},
        {"Jet3Contacts.mdb", {Damage::Zero, 18 * kJet3Page, 0, kJet3Page}, "table 'MSysObjects' records 25 rows"},
        {"Jet3Contacts.mdb",
         {Damage::Copy, 18 * kJet3Page, 64 * kJet3Page, kJet3Page},
         "page 18 listed by table 'MSysObjects' holds rows of another table"},
        // Stored queries dropped: a page of the catalog swapped or copied
        // (rows of the first page had moved to it).
        {"ASampleDatabase.accdb",
         {Damage::Swap, 99 * kJet4Page, 13 * kJet4Page, kJet4Page},
         "row 22 on page 17 of table 'MSysObjects' moved to a place that holds no row of it"},
        {"ASampleDatabase.accdb",
         {Damage::Copy, 99 * kJet4Page, 29 * kJet4Page, kJet4Page},
         "row 22 on page 17 of table 'MSysObjects' moved to a place that holds no row of it"},
        // A user table's definition swapped with a system table's, or one
        // copied over the other: the table would come over empty.
        {"ASampleDatabase.accdb",
         {Damage::Swap, 42 * kJet4Page, 29 * kJet4Page, kJet4Page},
         "index 'PrimaryKey' of table 'MSysComplexType_IEEESingle' is not on a page of that table"},
        {"ASampleDatabase.accdb",
         {Damage::Copy, 42 * kJet4Page, 29 * kJet4Page, kJet4Page},
         "tables 'MSysComplexType_IEEESingle' and 'Asset Items' have the same definition page"},
        {"Jet3Contacts.mdb",
         {Damage::Swap, 63 * kJet3Page, 19 * kJet3Page, kJet3Page},
         "page 65 listed by table 'MSysIMEXColumns' holds rows of another table"},
        // A moved row's pointer (row 33 of the catalog's first page points
        // to row 0 of page 99) bent to another page or row.
        {"ADVWORKS.mdb",
         {Damage::Xor, 14 * kJet4Page + 902, 0x02},
         "row 33 on page 14 of table 'MSysObjects' moved to a place that holds no row of it"},
        {"ADVWORKS.mdb",
         {Damage::Xor, 14 * kJet4Page + 901, 0x01},
         "row 33 on page 14 of table 'MSysObjects' moved to a place that holds no row of it"},
        // The catalog records one row more than it holds (as Jet leaves it),
        // and a row that still has its bytes is marked as passed over: that
        // is a row lost, not a count fallen behind.
        {"MONDIAL.accdb",
         {Damage::Xor, 17 * kJet4Page + 15, 0x80},
         "table 'MSysObjects' records 45 rows, but 43 could be read"},
        // The catalog's second page lost: more rows missing than a count
        // that fell behind explains.
        {"MONDIAL.accdb", {Damage::Zero, 148 * kJet4Page, 0, kJet4Page}, "table 'MSysObjects' records 45 rows, but 38"},
        // A table's catalog flags bent into those of Jet's own tables.
        {"Gymnase2000.mdb",
         {Damage::Xor, 59111, 0x90},
         "the catalog entry of table 'Sports' marks it as one of Jet's own"},
        // A catalog row's slot bent into a deleted one that points past
        // its page: not the empty slot Jet leaves.
        {"Jet3Contacts.mdb", {Damage::Xor, 36923, 0xcf}, "table 'MSysObjects' records 25 rows, but 24 could be read"},
        // A user table's row marked as passed over.
        {"MONDIAL.accdb",
         {Damage::Xor, 186 * kJet4Page + 15, 0x80},
         "table 'City' records 3113 rows, but 3112 could be read"},
        // Cut at a page boundary, past the tables' own pages.
        {"CategoriesCustomers.mdb", {Damage::Cut, 60 * kJet4Page}, "page 67 of table 'MSysACEs' is beyond the end"},
    };
    for (const auto& c : cases) {
        const QString what =
            QStringLiteral("%1, damage %2 at %3").arg(QLatin1String(c.fixture)).arg(c.damage.kind).arg(c.damage.at);
        const QString source = copyFixture(QString::fromLatin1(c.fixture));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray bytes = damaged(file.readAll(), c.damage);
        ASSERT_TRUE(file.resize(0) && file.write(bytes) == bytes.size());
        file.close();
        const QStringList before = entries(temp_.path());
        const ToolResult r =
            runImport({QStringLiteral("--skip-untranslatable"), source, tempPath(QStringLiteral("damaged.kiv"))});
        EXPECT_EQ(r.exitCode, 1) << what.toStdString() << ": " << r.err.toStdString();
        // One line, with the tool's name.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("kiv-import: The Jet database is damaged: ")) &&
                    r.err.count(QLatin1Char('\n')) == 1 && r.err.contains(QLatin1String(c.message)))
            << what.toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(entries(temp_.path()), before) << what.toStdString() << ": no output, no temporary file";
        QFile::remove(source);
    }
}

TEST_F(ImportDamageTest, RowOfTheWrongWidthIsAnErrorNotAReadPastTheColumns)
{
    // One value too few and one too many for the two declared columns; the first gives "row 1 of
    // table 't' has 1 values for 2 columns".
    for (const QVariantList& row : {QVariantList{1}, QVariantList{1, QStringLiteral("x"), 3}}) {
        RaggedSource source(row);
        const auto db = service<DatabaseEngine>().create(tempPath(QStringLiteral("ragged.kiv")), QString());
        try {
            jet::Importer(source, *db).run({});
            ADD_FAILURE() << "a row of " << row.size() << " values was taken";
        } catch (const KivError& e) {
            EXPECT_EQ(e.description(),
                      QStringLiteral("The Jet database is damaged: row 1 of table 't' has %1 values for 2 columns.")
                          .arg(row.size()));
        }
    }
}

// The reader's process is stopped or killed from here, as a damaged file
// would stop or crash it.
TEST_F(ImportDamageTest, ReaderThatStopsAnsweringOrCrashesIsAnError)
{
    const QString source = copyFixture(QStringLiteral("DateTestDatabase.mdb"));
    {
        // The short limit keeps the test quick, and the inner scope ends this reader before the
        // second one starts, so the later count of one child holds.
        jet::ReaderProcess reader(source, std::chrono::milliseconds(300), {});
        const QList<pid_t> children = childProcesses();
        ASSERT_EQ(children.size(), 1);
        // SIGSTOP leaves the process alive but silent, so no exit gives it away and the time limit
        // has to end the wait.
        ASSERT_EQ(::kill(children[0], SIGSTOP), 0);
        QElapsedTimer clock;
        clock.start();
        try {
            reader.tables();
            ADD_FAILURE() << "a stopped reader answered";
        } catch (const KivError& e) {
            EXPECT_EQ(e.description(), QStringLiteral("The Jet database is damaged: the Jet reader stopped answering "
                                                      "for 0.3 s while reading the table definitions."));
        }
        // The lower bound shows that the full 300 ms were waited; the upper one is loose to allow
        // for a busy machine.
        EXPECT_GE(clock.elapsed(), 300);
        EXPECT_LT(clock.elapsed(), 10000);
        // Checked while `reader` still exists, so the timeout ended the process and not the
        // destructor.
        EXPECT_EQ(childProcesses(), QList<pid_t>()) << "the stopped reader was ended";
    }
    // With 30 s allowed, the error below has to come from the crash and not from the time limit.
    jet::ReaderProcess reader(source, std::chrono::seconds(30), {});
    EXPECT_EQ(reader.tables().size(), 1);
    ASSERT_EQ(childProcesses().size(), 1);
    // Asks for the id again, as this is a new process and not the one stopped above.
    ASSERT_EQ(::kill(childProcesses()[0], SIGSEGV), 0);
    try {
        reader.readRows(QStringLiteral("DateTest"), [](const QVariantList&) {});
        ADD_FAILURE() << "a crashed reader gave rows";
    } catch (const KivError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("The Jet database is damaged: the Jet reader crashed (Segmentation "
                                                  "fault) while reading table 'DateTest'."));
    }
    // After a crash, later calls must throw too; an empty list would pass for a file without
    // queries.
    EXPECT_THROW(reader.queries(), KivError);
}

// What libmdb prints reaches stderr with the tool's name, never raw.
TEST_F(ImportDamageTest, LibmdbMessagesCarryTheToolsName)
{
    const QString source = copyFixture(QStringLiteral("Jet3Contacts.mdb"));
    QFile file(source);
    // ReadWrite changes the one byte in place and keeps the rest of the file, whereas WriteOnly
    // would empty it. The 9 written here is the version number in the message below.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(0x14) && file.write("\x09", 1) == 1);
    file.close();
    const ToolResult r = runImport({source, tempPath(QStringLiteral("out.kiv"))});
    EXPECT_EQ(r.exitCode, 1);
    // Compared whole, so a stray or unprefixed line fails the test.
    EXPECT_EQ(r.err, QStringLiteral("kiv-import: libmdb: Unknown Jet version: 9\nkiv-import: '%1' is not a Jet "
                                    "database.\n")
                         .arg(source));

    QStringList messages;
    // The constructor itself throws, so the message must reach the callback before that. It
    // arrives without prefix or line end.
    EXPECT_THROW(jet::ReaderProcess(source, std::chrono::seconds(30),
                                    [&messages](const QString& line) { messages.append(line); }),
                 KivError);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Unknown Jet version: 9")});
}
