// Real Jet files made elsewhere convert whole: every table, row and value
// (OLE pictures included) as mdb-export reads them.
#include "ImportFixture.h"

#include "platform/Database.h"
#include "platform/QueryDef.h"

#include <gtest/gtest.h>

using namespace kiv;
using namespace kiv::test;

namespace {

// A value as the expected rows write it: null as "-", numbers at ten digits.
QString shown(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("-");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
        return QString::number(v.toDouble(), 'g', 10);
    return v.toString();
}

class ImportRealFilesTest : public ImportFixture {
protected:
    // Every table of `fixture` holds what mdb-export reads from it: the same
    // rows with the same values, `rows` of them. A row that moved keeps its
    // place here, where mdb-export gives it where its bytes went: rows are
    // compared as sets.
    void expectTablesAsExported(Database& db, const QString& fixture, const QMap<QString, int>& rows)
    {
        EXPECT_EQ(db.tableNames(), QStringList(rows.keys())) << fixture.toStdString();
        for (auto table = rows.begin(); table != rows.end(); ++table) {
            const std::string where = fixture.toStdString() + " " + table.key().toStdString();
            const QMap<QString, QString> types = declaredTypes(db, table.key());
            const QStringList columns = db.tableFieldNames(table.key());
            // mdb-export prints a Single with six decimals (19.299999 for
            // the 19.3 it holds): numbers are compared at six digits.
            const auto cell = [&](int c, const QString& text) {
                return types.value(columns.value(c)) == QLatin1String("REAL") && !text.isEmpty()
                           ? QString::number(text.toDouble(), 'g', 6)
                           : text;
            };
            QStringList expected;
            for (QStringList row : exportedRows(tempPath(fixture), table.key())) {
                for (int c = 0; c < row.size(); ++c)
                    row[c] = cell(c, row[c]);
                expected.append(row.join(QLatin1Char('\t')));
            }
            ASSERT_EQ(expected.size(), table.value()) << where;
            const auto rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table.key()));
            QStringList converted;
            for (int row = 0; row < rs->recordCount(); ++row) {
                QStringList values;
                for (int c = 0; c < columns.size(); ++c)
                    values.append(cell(c, exportForm(rs->valueAt(row, c), types.value(columns[c]))));
                converted.append(values.join(QLatin1Char('\t')));
            }
            expected.sort();
            converted.sort();
            ASSERT_EQ(converted.size(), expected.size()) << where;
            for (qsizetype i = 0; i < expected.size(); ++i)
                EXPECT_EQ(converted[i], expected[i]) << where << " row " << i;
        }
    }
};

} // namespace

// A Jet 4 database of the classic sample kind: bitmaps in an OLE column,
// kept on chains of long-value pages.
TEST_F(ImportRealFilesTest, Jet4PicturesComeOverByteForByte)
{
    const auto db = import(QStringLiteral("CategoriesCustomers.mdb"), {QStringLiteral("--skip-untranslatable")});
    expectTablesAsExported(*db, QStringLiteral("CategoriesCustomers.mdb"),
                           {{QStringLiteral("Categories"), 8}, {QStringLiteral("Customers"), 91}});
    EXPECT_EQ(declaredTypes(*db, QStringLiteral("Categories")).value(QStringLiteral("Picture")),
              QStringLiteral("BLOB"));

    // Each picture is an OLE package holding a Windows bitmap.
    const auto pictures = db->openRecordset(QStringLiteral("SELECT Picture FROM Categories ORDER BY CategoryID"));
    ASSERT_EQ(pictures->recordCount(), 8);
    for (int row = 0; row < pictures->recordCount(); ++row) {
        const QByteArray picture = pictures->valueAt(row, 0).toByteArray();
        EXPECT_GT(picture.size(), 4096) << row; // more than one page
        EXPECT_TRUE(picture.contains("Bitmap Image")) << row;
        EXPECT_TRUE(picture.contains("BM")) << row;
    }
    // Accented names are text, not bytes of a code page.
    const auto customer =
        db->openRecordset(QStringLiteral("SELECT City FROM Customers WHERE CustomerID = ?"), {QStringLiteral("ANATR")});
    EXPECT_EQ(customer->field(0).toString(), QStringLiteral("México D.F."));

    // The select queries come over; the insert, update and delete queries
    // are left out by request, each named.
    EXPECT_TRUE(summary_.contains(QStringLiteral("2 tables, 99 rows, 2 queries converted (0 views, 2 with "
                                                 "parameters), 6 skipped")))
        << summary_.toStdString();
    // Each stored query with its parameter gives the one row of the key
    // (as the tables read by mdb-export hold it).
    QueryDef byKey = db->queryDef(QStringLiteral("qry_sel_Customers"));
    byKey.setParameter(QStringLiteral("pCustomerID"), QStringLiteral("ANATR"));
    const auto found = byKey.openRecordset();
    ASSERT_EQ(found->recordCount(), 1);
    EXPECT_EQ(found->field(found->requireFieldIndex(QStringLiteral("City"))).toString(), QStringLiteral("México D.F."));
    QueryDef category = db->queryDef(QStringLiteral("qry_sel_Categories"));
    category.setParameter(QStringLiteral("pCategoryID"), 3);
    const auto picture = category.openRecordset();
    ASSERT_EQ(picture->recordCount(), 1);
    EXPECT_EQ(picture->field(picture->requireFieldIndex(QStringLiteral("CategoryName"))).toString(),
              QStringLiteral("Confections"));
}

TEST_F(ImportRealFilesTest, Jet3FileComesOverWhole)
{
    const auto db = import(QStringLiteral("Jet3Contacts.mdb"));
    expectTablesAsExported(
        *db, QStringLiteral("Jet3Contacts.mdb"),
        {{QStringLiteral("Authors"), 9}, {QStringLiteral("tblContact"), 0}, {QStringLiteral("tblName"), 9}});
    const QMap<QString, QString> contact = declaredTypes(*db, QStringLiteral("tblContact"));
    EXPECT_EQ(contact.value(QStringLiteral("Comments")), QStringLiteral("TEXT"));
    EXPECT_EQ(contact.value(QStringLiteral("Date_Updated")), QStringLiteral("DATETIME"));
    EXPECT_TRUE(summary_.contains(QStringLiteral("3 tables, 18 rows, 2 queries converted (2 views")))
        << summary_.toStdString();
    const auto names = db->queryDef(QStringLiteral("qryNameAll")).openRecordset();
    EXPECT_EQ(names->recordCount(), 9);
    EXPECT_EQ(names->valueAt(0, 0).toString(), QStringLiteral("EB"));
}

// The files made by Access itself: rows moved by an update to another page
// come over once, in their place; a catalog whose recorded row count fell
// behind (45 recorded, 44 held) is not taken for a damaged one.
TEST_F(ImportRealFilesTest, EveryTableOfEveryRealFileComesOver)
{
    const struct {
        const char* fixture;
        QMap<QString, int> rows;
    } files[] = {
        {"MONDIAL.accdb",
         {{QStringLiteral("City"), 3113}, {QStringLiteral("Country"), 238}, {QStringLiteral("Province"), 1452}}},
        {"ADVWORKS.mdb",
         {{QStringLiteral("Customers"), 3},
          {QStringLiteral("Employees"), 6},
          {QStringLiteral("Order_Details"), 23},
          {QStringLiteral("Orders"), 14},
          {QStringLiteral("Payment_Methods"), 4},
          {QStringLiteral("Payments"), 13},
          {QStringLiteral("Products"), 48},
          {QStringLiteral("Shipping_Methods"), 4},
          {QStringLiteral("~TMPCLP356671"), 145}}},
        {"Gymnase2000.mdb",
         {{QStringLiteral("Arbitrer"), 32},
          {QStringLiteral("Entrainer"), 54},
          {QStringLiteral("Gymnases"), 28},
          {QStringLiteral("Jouer"), 355},
          {QStringLiteral("Seances"), 82},
          {QStringLiteral("Sportifs"), 150},
          {QStringLiteral("Sports"), 9}}},
        {"ASampleDatabase.accdb", {{QStringLiteral("Asset Items"), 65}}},
    };
    for (const auto& f : files) {
        const QString fixture = QString::fromLatin1(f.fixture);
        const auto db = import(fixture, {QStringLiteral("--skip-untranslatable")});
        ASSERT_TRUE(db) << f.fixture;
        expectTablesAsExported(*db, fixture, f.rows);
    }
}

// The queries that read subqueries and pivot: their rows against what was
// counted by hand from mdb-export's tables (a small script over the CSV of
// Sportifs, Jouer, Arbitrer, Entrainer and Sports), not from the converter.
TEST_F(ImportRealFilesTest, SubqueriesAndCrosstabGiveTheRowsCountedFromTheTables)
{
    const auto db = import(QStringLiteral("Gymnase2000.mdb"));
    // One row per athlete, with how many sports each plays, referees and
    // coaches (null where none).
    const auto counts =
        db->openRecordset(QStringLiteral("SELECT count(*), sum(NbSportsJ), sum(NbSportsA), sum(NbSportsE), "
                                         "sum(NbSportsJ IS NULL) FROM \"Requête nb J A E\""));
    EXPECT_EQ(counts->field(0).toInt(), 150);
    EXPECT_EQ(counts->field(1).toInt(), 355);
    EXPECT_EQ(counts->field(2).toInt(), 32);
    EXPECT_EQ(counts->field(3).toInt(), 54);
    EXPECT_EQ(counts->field(4).toInt(), 9);

    // Sports played (rows) against sports coached by the same athlete
    // (columns): a column per sport coached, empty where none.
    const auto cross = db->openRecordset(QStringLiteral("SELECT * FROM \"Requête croisée JxE\""));
    const QStringList columns = db->tableFieldNames(QStringLiteral("Requête croisée JxE"));
    EXPECT_EQ(columns,
              (QStringList{QStringLiteral("Libelle"), QStringLiteral("Badmington"), QStringLiteral("Basket ball"),
                           QStringLiteral("Boxe"), QStringLiteral("Hand ball"), QStringLiteral("Hockey"),
                           QStringLiteral("Ping pong"), QStringLiteral("Tennis"), QStringLiteral("Volley ball")}));
    const QStringList expected{
        QStringLiteral("Badmington 3 - - - - 5 2 2"), QStringLiteral("Basket ball 7 3 2 2 2 5 3 3"),
        QStringLiteral("Football 7 3 2 3 3 9 5 7"),   QStringLiteral("Hand ball 2 1 1 1 1 9 1 1"),
        QStringLiteral("Ping pong 8 2 2 2 2 7 3 4"),  QStringLiteral("Tennis 2 1 - 2 2 1 2 4"),
        QStringLiteral("Volley ball 6 4 3 4 4 8 1 4")};
    QStringList rows;
    for (int row = 0; row < cross->recordCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < columns.size(); ++c)
            cells.append(shown(cross->valueAt(row, c)));
        rows.append(cells.join(QLatin1Char(' ')));
    }
    EXPECT_EQ(rows, expected);
}

// Every select query of the real files, converted, against what was counted
// by hand from the tables as mdb-export prints them (a short script over
// their CSV: the joins, filters, groups and sums each query asks for), not
// from the converter. Rows are compared as sets; null shows as "-".
TEST_F(ImportRealFilesTest, EveryConvertedQueryGivesTheRowsCountedFromTheTables)
{
    const struct {
        const char* fixture;
        const char* query;
        const char* columns;
        QStringList rows;
    } cases[] = {
        {"Jet3Contacts.mdb", "qryCodeAll", "count(*), count(DISTINCT Name_Code)", {QStringLiteral("9|9")}},
        {"Jet3Contacts.mdb", "qryNameAll", "count(*), count(Name_Description)", {QStringLiteral("9|9")}},
        {"ADVWORKS.mdb",
         "CampingTopSales",
         "ProductType, ProductCode, SumOfQuantity",
         {QStringLiteral("Backpack|AW140-13|-"), QStringLiteral("Backpack|AW151-13|-"),
          QStringLiteral("Backpack|AW175-13|-"), QStringLiteral("Backpack|AW325-13|-"),
          QStringLiteral("SleepingBag|AW200-12|4"), QStringLiteral("SleepingBag|AW210-12|-"),
          QStringLiteral("SleepingBag|AW310-12|9"), QStringLiteral("SleepingBag|AW390-12|4"),
          QStringLiteral("Supplies|AW031-14|-"), QStringLiteral("Supplies|AW051-14|-"),
          QStringLiteral("Supplies|AW425-14|-"), QStringLiteral("Supplies|AW475-14|-"),
          QStringLiteral("Tent|AW190-11|-"), QStringLiteral("Tent|AW335-11|-"), QStringLiteral("Tent|AW425-11|-"),
          QStringLiteral("Tent|AW535-11|-")}},
        {"ADVWORKS.mdb",
         "ClimbingTopSales",
         "ProductType, ProductCode, SumOfQuantity",
         {QStringLiteral("Carabiner|AW007-08|-"), QStringLiteral("Carabiner|AW009-08|-"),
          QStringLiteral("Carabiner|AW013-08|-"), QStringLiteral("Carabiner|AW014-08|-"),
          QStringLiteral("Crampon|AW099-15|-"), QStringLiteral("Crampon|AW109-15|-"),
          QStringLiteral("Crampon|AW145-15|-"), QStringLiteral("Crampon|AW149-15|-"),
          QStringLiteral("Harness|AW029-10|-"), QStringLiteral("Harness|AW032-10|-"),
          QStringLiteral("Harness|AW053-10|-"), QStringLiteral("Harness|AW072-10|-"),
          QStringLiteral("RockShoes|AW084-05|-"), QStringLiteral("RockShoes|AW086-06|-"),
          QStringLiteral("RockShoes|AW125-05|-"), QStringLiteral("RockShoes|AW150-05|-")}},
        {"ADVWORKS.mdb",
         "ClothingTopSales",
         "ProductType, ProductCode, SumOfQuantity",
         {QStringLiteral("Boot|AW074-04|-"), QStringLiteral("Boot|AW078-04|1"), QStringLiteral("Boot|AW087-04|10"),
          QStringLiteral("Boot|AW098-04|9"), QStringLiteral("Pants|AW032-01|-"), QStringLiteral("Pants|AW046-01|-"),
          QStringLiteral("Pants|AW048-01|-"), QStringLiteral("Pants|AW055-01|-"), QStringLiteral("Parka|AW114-06|-"),
          QStringLiteral("Parka|AW125-06|-"), QStringLiteral("Parka|AW188-06|-"), QStringLiteral("Parka|AW250-06|-"),
          QStringLiteral("Shirt|AW029-03|-"), QStringLiteral("Shirt|AW042-03|-"), QStringLiteral("Shirt|AW045-03|-"),
          QStringLiteral("Shirt|AW075-03|-")}},
        {"ADVWORKS.mdb",
         "SalesByCustomer",
         "CompanyName, ContactLastName, \"Total Units\", \"Total Sales\"",
         {QStringLiteral("Let's Stop N Shop|Yorres|21|3705"), QStringLiteral("Old World Delicatessen|Phillips|10|2274"),
          QStringLiteral("Rattlesnake Canyon Grocery|Wilson|6|1001")}},
        {"ADVWORKS.mdb",
         "SalesByEmployee",
         "LastName, FirstName, \"Total Units\", \"Total Sales\"",
         {QStringLiteral("Buchanan|Steven|19|3746"), QStringLiteral("Davolio|Nancy|8|1417"),
          QStringLiteral("Fuller|Andrew|4|816"), QStringLiteral("Leverling|Janet|2|185"),
          QStringLiteral("Peacock|Margaret|4|816")}},
        {"ADVWORKS.mdb",
         "SalesByProduct",
         "ProductName, \"Total Units\", \"Total Sales\"",
         {QStringLiteral("Big Sur|4|800"), QStringLiteral("Everglades|9|882"),
          QStringLiteral("North Face Sunspot|4|1560"), QStringLiteral("Polar Star|9|2790"),
          QStringLiteral("Rockies|1|78"), QStringLiteral("Sierras|10|870")}},
        {"ASampleDatabase.accdb",
         "qryComputerHardwareInOwnerOrder",
         "\"Asset No\"",
         {QStringLiteral("30050"), QStringLiteral("30051"), QStringLiteral("30054"), QStringLiteral("30055"),
          QStringLiteral("30066"), QStringLiteral("30067"), QStringLiteral("30073"), QStringLiteral("30074"),
          QStringLiteral("30075"), QStringLiteral("30076"), QStringLiteral("30078"), QStringLiteral("30079"),
          QStringLiteral("30080"), QStringLiteral("30089"), QStringLiteral("30090"), QStringLiteral("30094"),
          QStringLiteral("30095"), QStringLiteral("30098"), QStringLiteral("30102"), QStringLiteral("30104"),
          QStringLiteral("30105"), QStringLiteral("30110"), QStringLiteral("30114"), QStringLiteral("30115")}},
        {"ASampleDatabase.accdb",
         "qryCostsSummedByOwner",
         "Owner, \"Asset Category\", SumOfCost",
         {QStringLiteral("Admin & Accounts|Computer Hardware|16332"),
          QStringLiteral("Admin & Accounts|General Equipment|3744"),
          QStringLiteral("Admin & Accounts|Office Furniture|1212"),
          QStringLiteral("Maintenance|Computer Hardware|6974.5"), QStringLiteral("Maintenance|Computer Software|899"),
          QStringLiteral("Maintenance|General Equipment|4656"), QStringLiteral("Maintenance|Office Furniture|3504"),
          QStringLiteral("Management|Office Furniture|3425.5"), QStringLiteral("Production|Computer Hardware|9784.5"),
          QStringLiteral("Production|General Equipment|1200"), QStringLiteral("Production|Office Furniture|6861"),
          QStringLiteral("Sales|Computer Hardware|18804"), QStringLiteral("Sales|General Equipment|11849"),
          QStringLiteral("Sales|Office Furniture|8919")}},
        {"ASampleDatabase.accdb", "~sq_rrptAssetsGroupedByOwners", "count(*)", {QStringLiteral("65")}},
        {"ASampleDatabase.accdb", "~sq_rrptAssetListingInNumberOrder", "count(*)", {QStringLiteral("65")}},
        {"ASampleDatabase.accdb", "~sq_ffrmAssetInventory", "count(*)", {QStringLiteral("65")}},
        {"ASampleDatabase.accdb",
         "qryGSTCalculations",
         "count(*), round(sum(\"Ex Tax\"), 5), round(sum(GST), 5)",
         {QStringLiteral("65|80462.70492|17701.79508")}},
    };
    QString converted;
    std::unique_ptr<Database> db;
    for (const auto& c : cases) {
        if (converted != QLatin1String(c.fixture)) {
            db = import(QString::fromLatin1(c.fixture), {QStringLiteral("--skip-untranslatable")});
            converted = QString::fromLatin1(c.fixture);
        }
        const QString sql = QStringLiteral("SELECT %1 FROM %2")
                                .arg(QLatin1String(c.columns), quoteIdentifier(QString::fromUtf8(c.query)));
        const auto rs = db->openRecordset(sql);
        QStringList rows;
        for (int row = 0; row < rs->recordCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < rs->fieldNames().size(); ++col)
                cells.append(shown(rs->valueAt(row, col)));
            rows.append(cells.join(QLatin1Char('|')));
        }
        rows.sort();
        EXPECT_EQ(rows, c.rows) << c.fixture << " " << c.query;
    }
}
