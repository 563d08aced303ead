/*
 * Makes a title folder with its data.kiv and writes rows and files into it. The constructor copies
 * a template database, cached per password, in place of any earlier file. A writable connection is
 * opened when db() is first needed, and the row methods go through it; after close() the next use
 * opens a new one. Writing files needs only the folder, not the connection.
 */
#include "builder/TitleBuilder.h"

#include "common/kivRegistry.h"
#include "platform/DatabaseEngine.h"
#include "platform/sqlcipher/SqlCipherDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <stdexcept>

namespace kiv::title {
namespace {

// Ids ignore case, so INSERT OR REPLACE takes Title and TITLE as the same row.
const QString kSchema =
    QStringLiteral("CREATE TABLE strings (id TEXT COLLATE NOCASE PRIMARY KEY, field TEXT COLLATE NOCASE);"
                   "CREATE TABLE data (id TEXT COLLATE NOCASE PRIMARY KEY, field TEXT COLLATE NOCASE);");

// An empty title database keyed with `password`, made once per process.
QString templateFile(const QString& password)
{
    static QTemporaryDir dir;
    static QHash<QString, QString> files;
    auto found = files.find(password);
    if (found != files.end())
        return *found;
    // Entries are never removed, so the count gives a new name each time: template0.kiv, then
    // template1.kiv.
    const QString file = dir.path() + QStringLiteral("/template%1.kiv").arg(files.size());
    auto db = service<DatabaseEngine>().create(file, password);
    db->execute(kSchema);
    // Closed before the path is handed out, so that titles are copied from a finished file.
    db->close();
    return *files.insert(password, file);
}

} // namespace

TitleBuilder::TitleBuilder(const QString& folder, const QString& password) : password_(password)
{
    QDir().mkpath(folder);
    appPath_ = QDir(folder).absolutePath() + QLatin1Char('/');
    const QString file = appPath_ + QStringLiteral("data.kiv");
    // QFile::copy does not overwrite; it returns false while the target exists.
    QFile::remove(file);
    if (!QFile::copy(templateFile(password), file))
        throw std::runtime_error("cannot write " + file.toStdString());
    // The copy takes over the template's permissions, so the ones a title needs are set here.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

TitleBuilder::~TitleBuilder() = default;

QString TitleBuilder::titlePassword()
{
    return ContentPassword();
}

Database& TitleBuilder::db()
{
    // A connection of its own that may write: the library's own are read-only.
    if (!db_)
        db_ = SqlCipherDatabase::open(appPath_ + QStringLiteral("data.kiv"), password_,
                                      SqlCipherDatabase::Access::ReadWrite);
    return *db_;
}

void TitleBuilder::addText(const QString& id, const QVariant& text)
{
    db().execute(QStringLiteral("INSERT OR REPLACE INTO strings (id, field) VALUES (?, ?)"), {id, text});
}

void TitleBuilder::addData(const QString& id, const QVariant& value)
{
    db().execute(QStringLiteral("INSERT OR REPLACE INTO data (id, field) VALUES (?, ?)"), {id, value});
}

bool TitleBuilder::hasText(const QString& id)
{
    // A row whose field is null still counts as present.
    return db().openRecordset(QStringLiteral("SELECT 1 FROM strings WHERE id = ?"), {id})->recordCount() > 0;
}

bool TitleBuilder::hasData(const QString& id)
{
    return db().openRecordset(QStringLiteral("SELECT 1 FROM data WHERE id = ?"), {id})->recordCount() > 0;
}

void TitleBuilder::execute(const QString& sql, const QVariantList& params)
{
    db().execute(sql, params);
}

void TitleBuilder::writeFile(const QString& relativePath, const QByteArray& contents) const
{
    QString rel = relativePath;
    // Turned before the folder is worked out: pics\a.png becomes pics/a.png, and the folder pics
    // is created.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = appPath_ + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(contents) != contents.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void TitleBuilder::writePicture(const QString& relativePath, const QImage& image) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to tell the format from, so it is named.
    image.save(&buffer, "PNG");
    writeFile(relativePath, bytes);
}

void TitleBuilder::close()
{
    if (db_)
        db_->close();
    // Dropping the pointer makes db() open afresh; a second close() does nothing.
    db_.reset();
}

} // namespace kiv::title
