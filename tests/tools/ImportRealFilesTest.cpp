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
    // rows in the same order with the same values, `rows` of them.
    void expectTablesAsExported(Database& db, const QString& fixture, const QMap<QString, int>& rows)
    {
        EXPECT_EQ(db.tableNames(), QStringList(rows.keys()));
        for (auto table = rows.begin(); table != rows.end(); ++table) {
            const QList<QStringList> expected = exportedRows(tempPath(fixture), table.key());
            ASSERT_EQ(expected.size(), table.value()) << table.key().toStdString();
            const QMap<QString, QString> types = declaredTypes(db, table.key());
            const QStringList columns = db.tableFieldNames(table.key());
            const auto rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table.key()));
            ASSERT_EQ(rs->recordCount(), expected.size()) << table.key().toStdString();
            for (int row = 0; row < rs->recordCount(); ++row) {
                for (int c = 0; c < columns.size(); ++c) {
                    EXPECT_EQ(exportForm(rs->valueAt(row, c), types.value(columns[c])), expected[row].value(c))
                        << table.key().toStdString() << " row " << row << " column " << columns[c].toStdString();
                }
            }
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
