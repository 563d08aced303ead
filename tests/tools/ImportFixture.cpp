#include "ImportFixture.h"

#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"

#include <QDir>
#include <QFile>

#include <cstring>

#include <gtest/gtest.h>

namespace kiv::test {

QList<QStringList> exportedRows(const QString& file, const QString& table)
{
    const ToolResult r =
        runTool(QStringLiteral("mdb-export"),
                {QStringLiteral("-H"), QStringLiteral("-d"), QStringLiteral("\t"), QStringLiteral("-R"),
                 QStringLiteral("\x1e"), QStringLiteral("-q"), QStringLiteral("\x1f"), QStringLiteral("-T"),
                 QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-b"), QStringLiteral("hex"), file, table});
    QList<QStringList> rows;
    for (const QString& line : r.out.split(QChar(0x1e), Qt::SkipEmptyParts))
        rows.append(line.split(QLatin1Char('\t')));
    return rows;
}

QString exportForm(const QVariant& v, const QString& declaredType)
{
    if (v.isNull())
        return {};
    if (declaredType == QLatin1String("CURRENCY"))
        return QString::number(v.toDouble(), 'f', 4);
    if (declaredType == QLatin1String("BLOB"))
        return QChar(0x1f) + QString::fromLatin1(v.toByteArray().toHex().toUpper()) + QChar(0x1f);
    if (declaredType == QLatin1String("TEXT") || declaredType == QLatin1String("DATETIME"))
        return QChar(0x1f) + v.toString() + QChar(0x1f);
    return v.toString();
}

void ImportFixture::SetUp()
{
    KivTest::SetUp();
    for (const char* name : {"ADVWORKS.mdb", "ASampleDatabase.accdb", "CategoriesCustomers.mdb", "DateTestDatabase.mdb",
                             "Gymnase2000.mdb", "Jet3Contacts.mdb", "MONDIAL.accdb"}) {
        const QString path = fixturePath(QStringLiteral("jet/") + QLatin1String(name));
        ASSERT_TRUE(QFile::exists(path)) << "fixture missing: " << path.toStdString();
    }
}

QString ImportFixture::copyFixture(const QString& name)
{
    const QString original = fixturePath(QStringLiteral("jet/") + name);
    const QString copy = tempPath(name);
    EXPECT_TRUE(QFile::copy(original, copy)) << copy.toStdString();
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

std::unique_ptr<Database> ImportFixture::import(const QString& fixture, const QStringList& options)
{
    const QString output = tempPath(QStringLiteral("data.kiv"));
    const ToolResult r = runImport(options + QStringList{copyFixture(fixture), output});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    summary_ = r.out;
    return service<DatabaseEngine>().open(output, ContentPassword());
}

ToolResult ImportFixture::runImport(const QStringList& arguments)
{
    return runTool(QStringLiteral(KIV_IMPORT_EXE), arguments);
}

QMap<QString, QString> ImportFixture::declaredTypes(Database& db, const QString& table)
{
    QMap<QString, QString> types;
    const auto rs = db.openRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    for (int row = 0; row < rs->recordCount(); ++row)
        types.insert(rs->valueAt(row, 1).toString(), rs->valueAt(row, 2).toString());
    return types;
}

QStringList ImportFixture::entries(const QString& folder) const
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray damaged(QByteArray bytes, const Damage& damage)
{
    char* data = bytes.data();
    switch (damage.kind) {
    case Damage::Cut: bytes.truncate(damage.at); break;
    case Damage::Swap: {
        const QByteArray first = bytes.mid(damage.at, damage.count);
        std::memcpy(data + damage.at, data + damage.other, size_t(damage.count));
        std::memcpy(data + damage.other, first.constData(), size_t(damage.count));
        break;
    }
    case Damage::Copy: std::memcpy(data + damage.at, data + damage.other, size_t(damage.count)); break;
    case Damage::Zero: std::memset(data + damage.at, 0, size_t(damage.count)); break;
    case Damage::Xor: data[damage.at] = char(data[damage.at] ^ damage.other); break;
    }
    return bytes;
}

} // namespace kiv::test
