#pragma once

// A title's content read as a host reads it without the library: its own
// SQLCipher connection, the key known (as the library's connection knows it
// after the title's first start), and the rows stepped through SQLite's own
// calls.
#include "platform/sqlcipher/KeyCache.h"
#include "support/TestTitle.h"

#include <QFile>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace kiv::bench {

class BareConnection {
public:
    explicit BareConnection(const QString& appPath)
    {
        const QString file = appPath + QStringLiteral("data.kiv");
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        const QByteArray key = KeyCache::instance().rawKeySpec(test::TestTitle::titlePassword(), f.read(16));
        sqlite3_key(db_, key.constData(), int(key.size()));
        sqlite3_exec(db_, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    }
    ~BareConnection() { sqlite3_close(db_); }
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A statement of a bare connection, finalized when it goes.
class BareStatement {
public:
    BareStatement(const BareConnection& connection, const char* sql)
    {
        sqlite3_prepare_v2(connection.handle(), sql, -1, &stmt_, nullptr);
    }
    ~BareStatement() { sqlite3_finalize(stmt_); }
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

inline QString textOf(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// Step a bound statement through its rows, reading every field as a host
// that shows them would (texts as QString), then reset it.
inline void readEveryField(sqlite3_stmt* stmt)
{
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
            if (sqlite3_column_type(stmt, column) == SQLITE_TEXT)
                benchmark::DoNotOptimize(textOf(stmt, column));
            else
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, column));
        }
    }
    sqlite3_reset(stmt);
}

} // namespace kiv::bench
