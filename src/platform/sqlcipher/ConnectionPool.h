#pragma once

#include "platform/DatabaseEngine.h"
#include "platform/sqlcipher/SqlCipherDatabase.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <chrono>

namespace kiv {

// One connection per content file and password, shared by every Database
// handle of the process that opens that file.
//
// Each component opens the title's database for itself, often for a single
// lookup; an encrypted connection costs far more to set up than a query
// (the engine locks and wipes its key memory), so handles share a connection.
// Queries return materialised rows, so sharers never see each other's
// cursors. A file that was replaced or changed since its connection was made
// (another inode, size or modification time) gets a fresh connection. A
// connection nobody holds is closed at the next open after it has been idle
// for a while.
class ConnectionPool : public DatabaseEngine {
public:
    std::unique_ptr<Database> open(const QString& path, const QString& password) override;
    // A new file gets a connection of its own, not shared.
    std::unique_ptr<Database> create(const QString& path, const QString& password) override;
    void prepare(const QString& path, const QString& password) override;

private:
    struct Entry {
        QByteArray identity; // path, password digest and file state
        std::shared_ptr<SqlCipherDatabase> connection;
        std::chrono::steady_clock::time_point lastUse;
    };

    void closeIdle(std::chrono::steady_clock::time_point now);

    QMutex mutex_;
    QList<Entry> entries_;
};

} // namespace kiv
