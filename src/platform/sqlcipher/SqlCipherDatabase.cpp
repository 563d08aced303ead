#include "platform/sqlcipher/SqlCipherDatabase.h"

#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"
#include "platform/sqlcipher/AccessFunctions.h"
#include "platform/sqlcipher/KeyCache.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <sqlite3.h>
#include <tuple>
#include <vector>

namespace kiv {
namespace {

// Enough for every distinct query a title's components issue; beyond it the
// cache starts again rather than grow without bound.
constexpr int kMaxCachedStatements = 128;

const QByteArray kPlainHeader("SQLite format 3\0", 16);

QString dbErrorText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

KivError queryError(sqlite3* db)
{
    const QString text = dbErrorText(db);
    if (text.startsWith(QLatin1String("no such table:")))
        return {ErrTableNotFound, QStringLiteral("Cannot find the input table or query '%1'.").arg(text.mid(15))};
    if (text.startsWith(QLatin1String("no such column:")))
        return {ErrTooFewParameters, QStringLiteral("Unknown column '%1'.").arg(text.mid(16))};
    return {ErrSyntaxInExpression, text};
}

KivError notADatabase(const QString& path)
{
    return {ErrNotValidPassword, QStringLiteral("Not a valid password, or '%1' is not a content database.").arg(path)};
}

KivError damaged(const QString& path)
{
    return {ErrUnrecognizedDatabase,
            QStringLiteral("Unrecognized database format '%1': the file is damaged.").arg(path)};
}

void requireSqlCipher()
{
    static const bool available = [] {
        sqlite3* db = nullptr;
        bool ok = false;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr)
                ok = true;
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return ok;
    }();
    if (!available)
        throw KivError(ErrEngineNotAvailable,
                       QStringLiteral("The database engine in this process cannot open encrypted content "
                                      "(SQLCipher is not the SQLite library loaded)."));
}

// A cell of the current row. Read through the column's value, which takes
// the connection's lock once rather than once per call; the caller holds
// the lock (RowLock) while it reads the row.
QVariant cellValue(sqlite3_stmt* stmt, int column)
{
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    case SQLITE_BLOB: {
        const int size = sqlite3_value_bytes(value);
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), size);
    }
    default: return QVariant();
    }
}

// The connection's lock, held while a query's rows are stepped and read.
class RowLock {
public:
    explicit RowLock(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(mutex_); }
    ~RowLock() { sqlite3_mutex_leave(mutex_); }
    RowLock(const RowLock&) = delete;
    RowLock& operator=(const RowLock&) = delete;

private:
    sqlite3_mutex* mutex_;
};

sqlite3* openHandle(const QString& name, int flags, const QString& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(name).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db ? dbErrorText(db) : QStringLiteral("cannot open");
        sqlite3_close(db);
        throw KivError(ErrUnrecognizedDatabase, QStringLiteral("Cannot open '%1': %2").arg(path, text));
    }
    sqlite3_busy_timeout(db, 2000);
    // Views of converted titles call Jet's functions.
    registerAccessFunctions(db);
    return db;
}

void applyKey(sqlite3* db, const QByteArray& keySpec)
{
    sqlite3_key(db, keySpec.constData(), int(keySpec.size()));
}

} // namespace

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::shared_ptr<SqlCipherDatabase> SqlCipherDatabase::open(const QString& path, const QString& password, Access access)
{
    requireSqlCipher();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw KivError(ErrFileNotFoundDb, QStringLiteral("Could not find file '%1'.").arg(path));
    const QByteArray header = file.read(16);
    file.close();
    if (header.size() < 16)
        throw notADatabase(path);
    const QByteArray keySpec =
        header == kPlainHeader ? QByteArray() : KeyCache::instance().rawKeySpec(password, header);

    const auto connect = [&](const QString& name, int flags) {
        sqlite3* db = openHandle(name, flags, path);
        if (!keySpec.isEmpty())
            applyKey(db, keySpec);
        // The first statement reads page 1, which tells a wrong key or a file
        // that is no database; a right key on a damaged (say, truncated) file
        // reads as corrupt instead.
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            sqlite3_close(db);
        return std::pair{rc == SQLITE_OK ? db : nullptr, rc};
    };
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    auto [db, rc] = connect(path, flags);
    // A read-only connection refuses a file with a journal that a writer
    // left behind (it would have to roll it back). Such a file is read as it
    // stands, journal ignored: the content file is never written.
    if (rc == SQLITE_READONLY && access == Access::ReadOnly)
        std::tie(db, rc) =
            connect(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"),
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!db)
        throw rc == SQLITE_CORRUPT ? damaged(path) : notADatabase(path);
    // A large sort or a temporary table of a query may spill to temporary
    // files in a folder the engine picks (its working folder, the title's
    // own for some hosts, where it finds no other). A reader keeps its
    // temporary data in memory, so that nothing is written beside content.
    if (access == Access::ReadOnly)
        sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    return std::make_shared<SqlCipherDatabase>(db, path);
}

void SqlCipherDatabase::prepare(const QString& path, const QString& password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray header = file.read(16);
    if (header.size() == 16 && header != kPlainHeader)
        KeyCache::instance().prepare(password, header);
}

std::shared_ptr<SqlCipherDatabase> SqlCipherDatabase::create(const QString& path, const QString& password)
{
    requireSqlCipher();
    QFile::remove(path);
    sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
    if (!password.isEmpty())
        applyKey(db, KeyCache::instance().newFileKeySpec(password));
    if (sqlite3_exec(db, "CREATE TABLE kiv_init(x); DROP TABLE kiv_init;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString text = dbErrorText(db);
        sqlite3_close(db);
        throw KivError(ErrUnrecognizedDatabase, QStringLiteral("Cannot create '%1': %2").arg(path, text));
    }
    return std::make_shared<SqlCipherDatabase>(db, path);
}

SqlCipherDatabase::SqlCipherDatabase(sqlite3* handle, QString path) : db_(handle), path_(std::move(path)) {}

SqlCipherDatabase::~SqlCipherDatabase()
{
    close();
}

void SqlCipherDatabase::clearCache()
{
    for (Statement& s : statements_)
        sqlite3_finalize(s.stmt);
    statements_.clear();
}

void SqlCipherDatabase::close()
{
    if (!db_)
        return;
    clearCache();
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqlCipherDatabase::fail(int code) const
{
    if (code == SQLITE_NOTADB)
        throw notADatabase(path_);
    if (code == SQLITE_CORRUPT)
        throw damaged(path_);
    throw queryError(db_);
}

SqlCipherDatabase::Statement& SqlCipherDatabase::prepared(const QString& sql)
{
    if (!db_)
        throw KivError::standard(ErrObjectInvalid);
    auto it = statements_.find(sql);
    if (it != statements_.end())
        return *it;
    if (statements_.size() >= kMaxCachedStatements)
        clearCache();
    Statement s;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &s.stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s.stmt);
        fail(rc);
    }
    // One query is one statement: text after it would be left unrun, or
    // (in a query built from outside input) be the start of another.
    for (const char* end = text.constData() + text.size(); tail && tail < end; ++tail) {
        if (!QChar::isSpace(uchar(*tail))) {
            sqlite3_finalize(s.stmt);
            throw KivError(ErrSyntaxInExpression, QStringLiteral("More than one statement in '%1'.").arg(sql));
        }
    }
    QStringList columns;
    for (int i = 0; i < sqlite3_column_count(s.stmt); ++i)
        columns.append(QString::fromUtf8(sqlite3_column_name(s.stmt, i)));
    s.columns = std::make_shared<const QStringList>(std::move(columns));
    return *statements_.insert(sql, s);
}

void SqlCipherDatabase::bind(sqlite3_stmt* stmt, const QVariantList& params)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (params.size() > sqlite3_bind_parameter_count(stmt))
        throw KivError(ErrInvalidArgument, QStringLiteral("More values than the query has parameters."));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        const int slot = i + 1;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr: sqlite3_bind_null(stmt, slot); break;
        case QMetaType::Bool: sqlite3_bind_int(stmt, slot, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: sqlite3_bind_int64(stmt, slot, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: sqlite3_bind_double(stmt, slot, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            sqlite3_bind_blob(stmt, slot, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            sqlite3_bind_text(stmt, slot,
                              v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime:
            sqlite3_bind_text(stmt, slot,
                              v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            break;
        default: {
            if (v.isNull()) {
                sqlite3_bind_null(stmt, slot);
                break;
            }
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(stmt, slot, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

std::unique_ptr<Recordset> SqlCipherDatabase::openRecordset(const QString& sql, const QVariantList& params)
{
    Statement& s = prepared(sql);
    bind(s.stmt, params);
    const int columns = int(s.columns->size());
    QVector<QVariant> cells;
    int rc;
    {
        const RowLock lock(db_);
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                cells.append(cellValue(s.stmt, c));
        }
    }
    sqlite3_reset(s.stmt);
    if (rc != SQLITE_DONE)
        fail(rc);
    return std::make_unique<Recordset>(s.columns, std::move(cells));
}

void SqlCipherDatabase::forEachRow(const QString& sql, const QVariantList& params, const RowVisitor& row)
{
    Statement& s = prepared(sql);
    bind(s.stmt, params);
    // Reset however the reading ends, a visitor's exception included.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> reset(s.stmt, sqlite3_reset);
    std::vector<QVariant> cells(s.columns->size());
    const RowLock lock(db_);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        for (int c = 0; c < int(cells.size()); ++c)
            cells[c] = cellValue(s.stmt, c);
        row(cells.data());
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(s.stmt);
        fail(rc);
    }
}

void SqlCipherDatabase::execute(const QString& sql, const QVariantList& params)
{
    if (!db_)
        throw KivError::standard(ErrObjectInvalid);
    if (params.isEmpty()) {
        // May hold several statements (schema scripts); not cached.
        const QByteArray text = sql.toUtf8();
        if (sqlite3_exec(db_, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw queryError(db_);
        return;
    }
    Statement& s = prepared(sql);
    bind(s.stmt, params);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    sqlite3_reset(s.stmt);
    if (rc != SQLITE_DONE)
        fail(rc);
}

QueryDef SqlCipherDatabase::queryDef(const QString& name)
{
    const auto stored = openRecordset(
        QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view')"),
        {QStringLiteral("kiv_querydefs")});
    if (stored->recordCount() > 0) {
        const auto rs = openRecordset(
            QStringLiteral("SELECT name, sql, parameters FROM kiv_querydefs WHERE name = ? COLLATE NOCASE"), {name});
        if (rs->recordCount() > 0) {
            QList<QueryDef::Parameter> parameters;
            const QJsonArray list = QJsonDocument::fromJson(rs->field(2).toString().toUtf8()).array();
            for (const QJsonValue& p : list) {
                const QJsonObject o = p.toObject();
                parameters.append(
                    {o.value(QLatin1String("name")).toString(), o.value(QLatin1String("type")).toString(), {}});
            }
            return QueryDef(shared_from_this(), rs->field(0).toString(), rs->field(1).toString(), parameters);
        }
    }
    const auto view = openRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"), {name});
    if (view->recordCount() == 0)
        throw KivError::standard(ErrItemNotFound);
    const QString viewName = view->field(0).toString();
    return QueryDef(shared_from_this(), viewName, QStringLiteral("SELECT * FROM ") + quoteIdentifier(viewName), {});
}

QStringList SqlCipherDatabase::tableFieldNames(const QString& table)
{
    const auto rs = openRecordset(QStringLiteral("PRAGMA table_info(") + quoteIdentifier(table) + QLatin1Char(')'), {});
    QStringList names;
    const int nameColumn = rs->requireFieldIndex(QStringLiteral("name"));
    for (int row = 0; row < rs->recordCount(); ++row)
        names.append(rs->valueAt(row, nameColumn).toString());
    if (names.isEmpty())
        throw KivError::standard(ErrItemNotFound);
    return names;
}

QStringList SqlCipherDatabase::tableNames()
{
    const auto rs = openRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                       "AND name <> 'kiv_querydefs' ORDER BY name"),
        {});
    QStringList names;
    for (int row = 0; row < rs->recordCount(); ++row)
        names.append(rs->valueAt(row, 0).toString());
    return names;
}

} // namespace kiv
