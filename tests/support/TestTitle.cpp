#include "support/TestTitle.h"
#include "support/TestFiles.h"

#include "platform/DatabaseEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kiv::test {
namespace {

const QString kPassword = QStringLiteral("q7bx2mw");

QString templateFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + QStringLiteral("/template.kiv");
        auto db = service<DatabaseEngine>().create(file, kPassword);
        db->execute(
            QStringLiteral("CREATE TABLE strings (id TEXT COLLATE NOCASE PRIMARY KEY, field TEXT COLLATE NOCASE);"
                           "CREATE TABLE data (id TEXT COLLATE NOCASE PRIMARY KEY, field TEXT COLLATE NOCASE);"));
        db->close();
        return file;
    }();
    return path;
}

} // namespace

TestTitle::TestTitle(const QString& folder)
{
    QDir().mkpath(folder);
    appPath_ = QDir(folder).absolutePath() + QLatin1Char('/');
    const QString file = appPath_ + QStringLiteral("data.kiv");
    QFile::remove(file);
    QFile::copy(templateFile(), file);
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db_ = service<DatabaseEngine>().open(file, kPassword);
}

TestTitle::~TestTitle() = default;

Database& TestTitle::db()
{
    if (!db_)
        db_ = service<DatabaseEngine>().open(appPath_ + QStringLiteral("data.kiv"), kPassword);
    return *db_;
}

void TestTitle::addText(const QString& id, const QVariant& text)
{
    db().execute(QStringLiteral("INSERT OR REPLACE INTO strings (id, field) VALUES (?, ?)"), {id, text});
}

void TestTitle::addData(const QString& id, const QVariant& value)
{
    db().execute(QStringLiteral("INSERT OR REPLACE INTO data (id, field) VALUES (?, ?)"), {id, value});
}

void TestTitle::execute(const QString& sql, const QVariantList& params)
{
    db().execute(sql, params);
}

void TestTitle::writeFile(const QString& relativePath, const QByteArray& contents) const
{
    QString rel = relativePath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    writeTestFile(appPath_ + rel, contents);
}

void TestTitle::close()
{
    if (db_)
        db_->close();
    db_.reset();
}

} // namespace kiv::test
