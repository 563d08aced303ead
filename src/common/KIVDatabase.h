#pragma once

#include "../platform/KivExport.h"

#include "../platform/Database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace kiv {

// The content database of a title, as each component opens it for itself.
//
// It is empty until start() or start2() succeeds; a failed start leaves it
// empty, and every query on it then fails the caller's way.
class KIV_EXPORT KIVDatabase {
public:
    KIVDatabase() = default;
    KIVDatabase(const KIVDatabase&) = delete;
    KIVDatabase& operator=(const KIVDatabase&) = delete;

    // Close the open database; the result is an empty value.
    QVariant closeDB();

    // The open database for stored queries and table definitions, or nullptr.
    Database* getDB() const { return db_.get(); }

    // Run a query (values bound to its ? placeholders) positioned on the
    // first row. A query that cannot be opened shows the unexpected-error
    // message with the context "OpenRsFullUpdate" and gives nullptr.
    std::unique_ptr<Recordset> OpenRsFullUpdate(const QString& sql, const QVariantList& params = {});

    // One column of every row as 32-bit integers; element 0 is row 1. The
    // recordset is left on its first row.
    QList<qint32> getAllIDs(Recordset& rs, const QString& sFieldName);

    // Open "data.kiv" in the title folder: "" on success, else the reason.
    QString start(const QString& appPath);
    // Open another database file of the title folder the same way.
    QString start2(const QString& appPath, const QString& pFileName = QStringLiteral("data.kiv"));

private:
    std::unique_ptr<Database> db_;
};

} // namespace kiv
