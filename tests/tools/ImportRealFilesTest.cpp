// Real Jet files made elsewhere convert whole: every table, row and value
// (OLE pictures included) as mdb-export reads them.
#include "ImportFixture.h"

#include "platform/Database.h"
#include "platform/QueryDef.h"

#include <gtest/gtest.h>

using namespace kiv;
using namespace kiv::test;

namespace {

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
    EXPECT_EQ(db->queryDef(QStringLiteral("qry_sel_Customers")).name(), QStringLiteral("qry_sel_Customers"));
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
            cells.append(cross->valueAt(row, c).isNull() ? QStringLiteral("-") : cross->valueAt(row, c).toString());
        rows.append(cells.join(QLatin1Char(' ')));
    }
    EXPECT_EQ(rows, expected);
}
