#pragma once

#include "../platform/KivExport.h"

#include "../platform/Database.h"
#include "../platform/KivError.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace kiv {

// The content database of a title, as each component opens it for itself.
//
// It is empty until start() or start2() succeeds; a failed start leaves it
// empty, and every query on it then fails the caller's way. A file that did
// not open is shown once, naming the file and why, at the first query of
// any database that tried it, however many components of the host try it:
// a host started on a wrong folder gets one clear message.
class KIV_EXPORT KIVDatabase {
public:
    KIVDatabase() = default;
    KIVDatabase(const KIVDatabase&) = delete;
    KIVDatabase& operator=(const KIVDatabase&) = delete;

    // Close the open database; the result is an empty value.
    QVariant closeDB();

    // The open database for stored queries and table definitions, or nullptr.
    Database* getDB() const { return db_.get(); }
    // Whether the last start failed (the first query shows why), rather than
    // the database never having been started.
    bool startFailed() const { return startFailure_.has_value(); }

    // Run a query (values bound to its ? placeholders) positioned on the
    // first row. A query that cannot be opened shows the unexpected-error
    // message with the context "OpenRsFullUpdate" and gives nullptr; on a
    // database whose file did not open, the message is that file's failure,
    // shown once.
    std::unique_ptr<Recordset> OpenRsFullUpdate(const QString& sql, const QVariantList& params = {});

    // One column of every row as 32-bit integers; element 0 is row 1. The
    // recordset is left on its first row.
    QList<qint32> getAllIDs(Recordset& rs, const QString& sFieldName);

    // Open "data.kiv" in the title folder: "" on success, else the reason.
    QString start(const QString& appPath);
    // Open another database file of the title folder the same way.
    QString start2(const QString& appPath, const QString& pFileName = QStringLiteral("data.kiv"));
    // Begin deriving the key of the title's database on a thread of its
    // own, the slowest part of its first start, so that it overlaps what
    // the host does before that start (its application object, its first
    // screen's set-up); the start waits for it. Optional; never raises.
    static void prepare(const QString& appPath, const QString& pFileName = QStringLiteral("data.kiv"));

private:
    std::unique_ptr<Database> db_;
    // The file the last start tried and why it failed, when it did.
    QString failedPath_;
    std::optional<KivError> startFailure_;
};

} // namespace kiv
