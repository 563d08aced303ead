#include "ImportFixture.h"
#include "JetFixtures.h"
#include "JetImporter.h"

#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"
#include "platform/QueryDef.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

using namespace kiv;
using namespace kiv::test;

namespace {

const QString kAssets = QStringLiteral("Asset Items");

using ImportTest = ImportFixture;

} // namespace

TEST_F(ImportTest, AceTableComesOverWithEveryRowAndValue)
{
    const auto db = import(QStringLiteral("ASampleDatabase.accdb"));
    EXPECT_EQ(db->tableNames(), QStringList{kAssets});
    const QMap<QString, QString> types = declaredTypes(*db, kAssets);
    const auto schema = db->openRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {kAssets});
    EXPECT_TRUE(schema->field(0).toString().contains(QStringLiteral("\"Asset No\" TEXT COLLATE NOCASE")));
    EXPECT_TRUE(schema->field(0).toString().contains(QStringLiteral("\"Comments\" TEXT COLLATE NOCASE")));
    EXPECT_EQ(types.value(QStringLiteral("Acquired")), QStringLiteral("DATETIME"));
    EXPECT_EQ(types.value(QStringLiteral("Cost")), QStringLiteral("CURRENCY"));
    EXPECT_EQ(types.value(QStringLiteral("Warranty")), QStringLiteral("INTEGER"));
    // The primary key comes over as a unique index.
    const auto indexes = db->openRecordset(QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdentifier(kAssets)));
    ASSERT_EQ(indexes->recordCount(), 1);
    EXPECT_EQ(indexes->valueAt(0, 1).toString(), QStringLiteral("Asset Items.PrimaryKey"));
    EXPECT_EQ(indexes->valueAt(0, 2).toInt(), 1);

    const QList<QStringList> expected = exportedRows(tempPath(QStringLiteral("ASampleDatabase.accdb")), kAssets);
    ASSERT_EQ(expected.size(), 65);
    const auto rs = db->openRecordset(QStringLiteral("SELECT * FROM \"Asset Items\""));
    ASSERT_EQ(rs->recordCount(), expected.size());
    const QStringList columns = db->tableFieldNames(kAssets);
    for (int row = 0; row < rs->recordCount(); ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            EXPECT_EQ(exportForm(rs->valueAt(row, c), types.value(columns[c])), expected[row].value(c))
                << "row " << row << " column " << columns[c].toStdString();
        }
    }
    // Cents survive: the amounts are numbers, not text, and add up exactly.
    const auto cost = db->openRecordset(QStringLiteral("SELECT Cost FROM \"Asset Items\" WHERE \"Asset No\" = ?"),
                                        {QStringLiteral("30050")});
    EXPECT_EQ(cost->field(0), QVariant(1995.5));
    EXPECT_TRUE(summary_.contains(QStringLiteral("1 tables, 65 rows, 6 queries converted"))) << summary_.toStdString();
}

TEST_F(ImportTest, DatesFarOutsideTheUsualCenturies)
{
    const auto db = import(QStringLiteral("DateTestDatabase.mdb"));
    const auto rs = db->openRecordset(
        QStringLiteral("SELECT IDCol, DateTimeCol, DateCol, TimeCol, LongTextCol FROM DateTest ORDER BY IDCol"));
    ASSERT_EQ(rs->recordCount(), 6);
    const QStringList expected[] = {
        {QStringLiteral("1"), QStringLiteral("2021-12-02 00:00:00"), QStringLiteral("2021-12-02 00:00:00"),
         QStringLiteral("2021-12-02 00:00:00")},
        {QStringLiteral("2"), QStringLiteral("9999-01-01 00:00:00"), QStringLiteral("9999-01-01 00:00:00"),
         QStringLiteral("9999-01-01 00:00:00")},
        {QStringLiteral("3"), QStringLiteral("1898-01-01 00:00:00"), QStringLiteral("1899-01-01 00:00:00"),
         QStringLiteral("1900-01-01 00:00:00")},
        {QStringLiteral("4"), QStringLiteral("0632-01-01 00:00:00"), QStringLiteral("0633-01-01 00:00:00"),
         QStringLiteral("0634-01-01 00:00:00")},
    };
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(rs->valueAt(row, c).toString(), expected[row][c]) << row << "," << c;
    }
    EXPECT_EQ(rs->valueAt(5, 4).toString(), QStringLiteral("New line\r\nin field"));
    // Dates compare as text in their stored form, through a datetime parameter.
    const auto early = db->openRecordset(QStringLiteral("SELECT count(*) FROM DateTest WHERE DateCol < ?"),
                                         {QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
    EXPECT_EQ(early->field(0).toInt(), 2);
}

// A table spread over hundreds of pages, found through a map of bitmap
// pages rather than the one inline bitmap of the small fixtures.
TEST_F(ImportTest, TableOverManyPagesComesOverWhole)
{
    constexpr int kCopies = 200;
    const auto original = import(QStringLiteral("ASampleDatabase.accdb"));
    const QString grown = tempPath(QStringLiteral("grown.accdb"));
    ASSERT_EQ(growJetTable(tempPath(QStringLiteral("ASampleDatabase.accdb")), grown, kAssets, kCopies),
              65 * (kCopies + 1));
    const QString output = tempPath(QStringLiteral("grown.kiv"));
    const ToolResult r = runTool(QStringLiteral(KIV_IMPORT_EXE), {grown, output});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("1 tables, %1 rows").arg(65 * (kCopies + 1)))) << r.out.toStdString();

    // The copies differ from their original row in the key alone.
    const auto db = service<DatabaseEngine>().open(output, ContentPassword());
    EXPECT_EQ(
        db->openRecordset(QStringLiteral("SELECT count(DISTINCT \"Asset No\") FROM \"Asset Items\""))->field(0).toInt(),
        65 * (kCopies + 1));
    QStringList others = db->tableFieldNames(kAssets);
    others.removeAll(QStringLiteral("Asset No"));
    for (QString& name : others)
        name = quoteIdentifier(name);
    const QString perRow = QStringLiteral("SELECT count(*) FROM \"Asset Items\" GROUP BY %1 ORDER BY %1")
                               .arg(others.join(QStringLiteral(", ")));
    const auto grownRows = db->openRecordset(perRow);
    const auto originalRows = original->openRecordset(perRow);
    ASSERT_EQ(grownRows->recordCount(), originalRows->recordCount());
    for (int row = 0; row < grownRows->recordCount(); ++row)
        EXPECT_EQ(grownRows->valueAt(row, 0).toInt(), (kCopies + 1) * originalRows->valueAt(row, 0).toInt()) << row;
}

// Yes/No values are the null bits of their rows: Yes is 1, No is 0, never
// null, and the queries of the library find them as 1 and 0.
TEST_F(ImportTest, YesNoColumnsBecomeOneAndZero)
{
    const QString yesNo = tempPath(QStringLiteral("yesno.mdb"));
    makeYesNoColumn(copyFixture(QStringLiteral("DateTestDatabase.mdb")), yesNo, QStringLiteral("DateTest"),
                    QStringLiteral("IDCol"), {1, 4});
    const QString output = tempPath(QStringLiteral("yesno.kiv"));
    const ToolResult r = runTool(QStringLiteral(KIV_IMPORT_EXE), {yesNo, output});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto db = service<DatabaseEngine>().open(output, ContentPassword());
    EXPECT_EQ(declaredTypes(*db, QStringLiteral("DateTest")).value(QStringLiteral("IDCol")), QStringLiteral("INTEGER"));
    const auto rs = db->openRecordset(QStringLiteral("SELECT IDCol FROM DateTest"));
    QList<QVariant> values;
    for (int row = 0; row < rs->recordCount(); ++row)
        values.append(rs->valueAt(row, 0));
    EXPECT_EQ(values, (QList<QVariant>{1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT count(*) FROM DateTest WHERE IDCol = 1"))->field(0).toInt(), 4);
}

TEST_F(ImportTest, StoredQueriesRunAsTheyDidInJet)
{
    const auto db = import(QStringLiteral("ASampleDatabase.accdb"));
    for (const char* name :
         {"~sq_rrptAssetsGroupedByOwners", "~sq_rrptAssetListingInNumberOrder", "~sq_ffrmAssetInventory"}) {
        EXPECT_EQ(db->queryDef(QString::fromLatin1(name)).openRecordset()->recordCount(), 65) << name;
    }

    const auto hardware = db->queryDef(QStringLiteral("qryComputerHardwareInOwnerOrder")).openRecordset();
    const auto expected = db->openRecordset(
        QStringLiteral("SELECT count(*) FROM \"Asset Items\" WHERE \"Asset Category\" = 'computer hardware'"));
    EXPECT_EQ(hardware->recordCount(), expected->field(0).toInt());
    EXPECT_GT(hardware->recordCount(), 0);
    for (int row = 1; row < hardware->recordCount(); ++row)
        EXPECT_LE(
            hardware->valueAt(row - 1, 1).toString().compare(hardware->valueAt(row, 1).toString(), Qt::CaseInsensitive),
            0);

    // Sums per owner and category agree to the cent with the table.
    const auto sums = db->queryDef(QStringLiteral("qryCostsSummedByOwner")).openRecordset();
    ASSERT_GT(sums->recordCount(), 0);
    for (int row = 0; row < sums->recordCount(); ++row) {
        const auto direct = db->openRecordset(
            QStringLiteral("SELECT Cost FROM \"Asset Items\" WHERE Owner IS ? AND \"Asset Category\" IS ?"),
            {sums->valueAt(row, 0), sums->valueAt(row, 1)});
        qint64 cents = 0;
        for (int r = 0; r < direct->recordCount(); ++r)
            cents += qRound64(direct->valueAt(r, 0).toDouble() * 100);
        EXPECT_EQ(qRound64(sums->valueAt(row, 2).toDouble() * 100), cents);
    }

    const auto gst = db->openRecordset(QStringLiteral("SELECT Cost, \"Ex Tax\", GST FROM qryGSTCalculations"));
    ASSERT_EQ(gst->recordCount(), 65);
    EXPECT_DOUBLE_EQ(gst->valueAt(0, 1).toDouble(), gst->valueAt(0, 0).toDouble() / 1.22);
    EXPECT_DOUBLE_EQ(gst->valueAt(0, 2).toDouble(),
                     gst->valueAt(0, 0).toDouble() - gst->valueAt(0, 0).toDouble() / 1.22);
}

TEST_F(ImportTest, UntranslatableQueryStopsTheConversionWithoutLeavingAFile)
{
    // Change one stored expression to use the power operator, which has no
    // SQLite form: "[Cost]/1.22" becomes "[Cost]^1.22" in place.
    const QString source = copyFixture(QStringLiteral("ASampleDatabase.accdb"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("[Cost]/1.22");
    ASSERT_GE(at, 0);
    bytes[at + 6] = '^';
    file.seek(0);
    file.write(bytes);
    file.close();

    const QString output = tempPath(QStringLiteral("out/data.kiv"));
    QDir().mkpath(tempPath(QStringLiteral("out")));
    ToolResult r = runTool(QStringLiteral(KIV_IMPORT_EXE), {source, output});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("qryGSTCalculations"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("power operator ^"))) << r.err.toStdString();
    EXPECT_TRUE(QDir(tempPath(QStringLiteral("out"))).isEmpty());

    r = runTool(QStringLiteral(KIV_IMPORT_EXE), {QStringLiteral("--skip-untranslatable"), source, output});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("skipped: Query 'qryGSTCalculations'"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("5 queries converted (5 views, 0 with parameters), 1 skipped")))
        << r.out.toStdString();
    const auto db = service<DatabaseEngine>().open(output, ContentPassword());
    EXPECT_THROW(db->queryDef(QStringLiteral("qryGSTCalculations")), KivError);
    EXPECT_EQ(db->queryDef(QStringLiteral("qryCostsSummedByOwner")).name(), QStringLiteral("qryCostsSummedByOwner"));
}

TEST_F(ImportTest, BadInputFailsCleanly)
{
    const QString output = tempPath(QStringLiteral("data.kiv"));
    const QString garbage = tempPath(QStringLiteral("garbage.mdb"));
    ASSERT_TRUE(writeTestFile(garbage, QByteArray(8192, 'x')));
    const QStringList before = QDir(temp_.path()).entryList(QDir::Files);

    ToolResult r = runTool(QStringLiteral(KIV_IMPORT_EXE), {tempPath(QStringLiteral("none.mdb")), output});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Could not find file"))) << r.err.toStdString();

    r = runTool(QStringLiteral(KIV_IMPORT_EXE), {garbage, output});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(QDir(temp_.path()).entryList(QDir::Files), before) << "no temporary file left";

    r = runTool(QStringLiteral(KIV_IMPORT_EXE), {QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("--skip-untranslatable")));
    EXPECT_EQ(runTool(QStringLiteral(KIV_IMPORT_EXE), {output}).exitCode, 2);
}

TEST_F(ImportTest, DamagedJetFilesFailWithAMessageNeverACrashOrAHang)
{
    // Each case damages a copy of a fixture: cut at `size` bytes (0 keeps
    // the length), or with the byte at `flip` xor-ed with `mask`.
    constexpr qint64 kPage = 4096;
    const struct {
        const char* fixture;
        qint64 size;
        qint64 flip;
        char mask;
        const char* message; // nullptr: the damage hits nothing that is copied
    } cases[] = {
        {"ASampleDatabase.accdb", 3000, -1, 0, "cut short"},
        {"ASampleDatabase.accdb", 200000, -1, 0, "cut short"},
        {"ASampleDatabase.accdb", 45 * kPage, -1, 0,
         "row 22 on page 17 of table 'MSysObjects' moved to a place that holds no row of it"},
        {"ASampleDatabase.accdb", 100 * kPage, -1, 0, "page 101 of table 'MSysACEs' is beyond the end of the file"},
        // The row count of the table's first data page: rows past the page.
        {"DateTestDatabase.mdb", 0, 20 * kPage + 13, 0x01, "table 'DateTest' records 6 rows, but 7 could be read"},
        // A row offset on the page of the catalog's property blobs, which
        // the conversion does not need (libmdb's own catalog reader loops
        // for ever on it).
        {"ASampleDatabase.accdb", 0, 106 * kPage + 23, 0x01, nullptr},
    };
    for (const auto& c : cases) {
        const QString source = copyFixture(QString::fromLatin1(c.fixture));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        if (c.size > 0) {
            ASSERT_TRUE(file.resize(c.size));
        }
        if (c.flip >= 0) {
            ASSERT_TRUE(file.seek(c.flip));
            const char byte = char(file.peek(1).at(0) ^ c.mask);
            ASSERT_EQ(file.write(&byte, 1), 1);
        }
        file.close();
        const QString output = tempPath(QStringLiteral("damaged.kiv"));
        const ToolResult r = runTool(QStringLiteral(KIV_IMPORT_EXE), {source, output});
        const std::string what = std::string(c.fixture) + " " + std::to_string(c.size) + "/" + std::to_string(c.flip);
        if (c.message) {
            EXPECT_EQ(r.exitCode, 1) << what;
            EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message))) << what << ": " << r.err.toStdString();
            EXPECT_FALSE(QFile::exists(output)) << what;
        } else {
            EXPECT_EQ(r.exitCode, 0) << what << ": " << r.err.toStdString();
        }
        QFile::remove(output);
        QFile::remove(source);
    }
}

namespace {

// A source of one table and the stored queries given.
class QueriesSource : public jet::Source {
public:
    explicit QueriesSource(QList<jet::StoredQuery> queries) : queries_(std::move(queries)) {}

    QList<jet::Table> tables() override
    {
        return {{QStringLiteral("t"), {{QStringLiteral("a"), jet::ColumnType::Long}}, {}, 2, 0}};
    }
    void readRows(const QString&, const std::function<void(const QVariantList&)>& row) override
    {
        row({qint64(1)});
        row({qint64(2)});
    }
    QList<jet::StoredQuery> queries() override { return queries_; }
    QStringList linkedTables() override { return {}; }

private:
    QList<jet::StoredQuery> queries_;
};

jet::StoredQuery selectFrom(const QString& name, const QString& source, const QString& column)
{
    return {name, 0, {{5, 0, source, {}, {}}, {6, 0, {}, {}, column}}};
}

} // namespace

// Queries are stored after those they read, whatever their order in the
// file; one built on a query left out names that query and why.
TEST_F(ImportTest, QueriesComeOverAfterThoseTheyRead)
{
    QueriesSource source({selectFrom(QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("[a]")),
                          selectFrom(QStringLiteral("middle"), QStringLiteral("t"), QStringLiteral("[a]")),
                          selectFrom(QStringLiteral("over broken"), QStringLiteral("broken"), QStringLiteral("[b]")),
                          selectFrom(QStringLiteral("broken"), QStringLiteral("t"), QStringLiteral("[a]^2 AS b"))});
    const auto db = service<DatabaseEngine>().create(tempPath(QStringLiteral("order.kiv")), QString());
    jet::ImportOptions options;
    options.skipUntranslatable = true;
    const jet::ImportSummary summary = jet::Importer(source, *db).run(options);
    EXPECT_EQ(summary.views, 2);
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT sum(a) FROM top"))->field(0).toInt(), 3);
    EXPECT_EQ(summary.skipped,
              (QStringList{QStringLiteral("Query 'broken' cannot be converted: power operator ^"),
                           QStringLiteral("Query 'over broken' cannot be converted: it reads query 'broken', which "
                                          "cannot be converted (power operator ^)")}));
}
