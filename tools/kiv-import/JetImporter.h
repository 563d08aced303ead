#pragma once

#include "JetSource.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace kiv {
class Database;
}

namespace kiv::jet {

struct TranslatedQuery;

struct ImportOptions {
    // Leave out stored queries that cannot be translated and linked tables
    // (each is named in ImportSummary::skipped) instead of failing the
    // conversion.
    bool skipUntranslatable = false;
    // Called now and then while rows are copied.
    std::function<void(qint64 rowsDone, qint64 rowsTotal)> progress;
};

struct ImportSummary {
    int tables = 0;
    qint64 rows = 0;
    int views = 0;
    int queryDefs = 0;
    QStringList skipped; // one message per query or linked table left out
    QStringList notes;   // what else did not come over, one message each
};

// A stored query or a linked table that stopped the conversion.
class NotConverted : public std::runtime_error {
public:
    enum class Kind { Query, LinkedTable };
    NotConverted(Kind kind, const QString& name, const QString& why);
    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }
    const QString& why() const { return why_; }
    QString message() const;

private:
    Kind kind_;
    QString name_;
    QString why_;
};

// Copies a Jet database into an empty title database: every user table with
// every column and row, its indexes, and its stored queries (views, or rows
// of kiv_querydefs when they take parameters). Column types in the result:
// text and memo TEXT COLLATE NOCASE; Yes/No, Byte, Integer, Long INTEGER
// (1/0 for Yes/No); Single, Double REAL; Currency CURRENCY holding a REAL
// (an amount a REAL cannot hold exactly at four decimals stops the
// conversion); dates DATETIME
// holding 'YYYY-MM-DD HH:MM:SS'; binary and OLE BLOB; Decimal NUMERIC;
// replication ids TEXT. Raises NotConverted (unless skipping) or
// KivError; the target is then incomplete and should be discarded. The
// target is written without waiting for the disk: sync the file before
// relying on it.
//
// Every table and query the source's catalog lists comes over, is left out
// on request (options.skipUntranslatable), or stops the conversion: a
// linked table, whose rows are in another file, raises NotConverted like an
// untranslatable query. Only the one statement a stored query translates to
// is ever run.
class Importer {
public:
    Importer(Source& source, Database& target);

    ImportSummary run(const ImportOptions& options);

private:
    void copyTable(const Table& table, ImportSummary& summary, qint64 total, const ImportOptions& options);
    void createIndexes(const Table& table);
    void convertQueries(ImportSummary& summary, const ImportOptions& options);
    void store(const TranslatedQuery& query);
    // Runs one statement built by this converter.
    void runStatement(const QString& statement);

    Source& source_;
    Database& target_;
};

} // namespace kiv::jet
