#pragma once

#include "platform/Database.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace kiv {

// A content database on SQLCipher. Prepared statements are kept per query
// text, so the lookups that components repeat cost a bind and a step.
class SqlCipherDatabase : public Database, public std::enable_shared_from_this<SqlCipherDatabase> {
public:
    enum class Access {
        // As the library opens content: the file is never written, and a
        // journal left beside it by a writer that died is never rolled back
        // into it (the file is read as it stands).
        ReadOnly,
        // For the tools and tests that build title databases.
        ReadWrite,
    };

    // Open a file as DatabaseEngine::open describes, with a connection of
    // its own.
    static std::shared_ptr<SqlCipherDatabase> open(const QString& path, const QString& password,
                                                   Access access = Access::ReadOnly);
    // Create a file as DatabaseEngine::create describes.
    static std::shared_ptr<SqlCipherDatabase> create(const QString& path, const QString& password);
    // Derive the key a later open of a keyed file needs, on a thread of
    // its own (DatabaseEngine::prepare).
    static void prepare(const QString& path, const QString& password);

    SqlCipherDatabase(sqlite3* handle, QString path);
    ~SqlCipherDatabase() override;

    std::unique_ptr<Recordset> openRecordset(const QString& sql, const QVariantList& params) override;
    void forEachRow(const QString& sql, const QVariantList& params, const RowVisitor& row) override;
    void execute(const QString& sql, const QVariantList& params) override;
    QueryDef queryDef(const QString& name) override;
    QStringList tableFieldNames(const QString& table) override;
    QStringList tableNames() override;
    void close() override;
    QString filePath() const override { return path_; }

private:
    struct Statement {
        sqlite3_stmt* stmt = nullptr;
        std::shared_ptr<const QStringList> columns;
    };

    Statement& prepared(const QString& sql);
    void bind(sqlite3_stmt* stmt, const QVariantList& params);
    void clearCache();
    [[noreturn]] void fail(int code) const;

    sqlite3* db_;
    QString path_;
    QHash<QString, Statement> statements_;
};

} // namespace kiv
