#pragma once

#include "JetReader.h"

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
    // Leave out stored queries that cannot be translated (each is named in
    // ImportSummary::skipped) instead of failing the conversion.
    bool skipUntranslatable = false;
    // Called now and then while rows are copied.
    std::function<void(qint64 rowsDone, qint64 rowsTotal)> progress;
};

struct ImportSummary {
    int tables = 0;
    qint64 rows = 0;
    int views = 0;
    int queryDefs = 0;
    QStringList skipped; // one message per query left out
    QStringList notes;   // what else did not come over, one message each
};

// A stored query that stopped the conversion.
class QueryNotConverted : public std::runtime_error {
public:
    QueryNotConverted(const QString& query, const QString& construct);
    const QString& query() const { return query_; }
    const QString& construct() const { return construct_; }
    QString message() const;

private:
    QString query_;
    QString construct_;
};

// Copies a Jet database into an empty title database: every user table with
// every column and row, its indexes, and its stored queries (views, or rows
// of kiv_querydefs when they take parameters). Column types in the result:
// text and memo TEXT COLLATE NOCASE; Yes/No, Byte, Integer, Long INTEGER
// (1/0 for Yes/No); Single, Double REAL; Currency CURRENCY holding a REAL
// (an amount a REAL cannot hold exactly at four decimals stops the
// conversion); dates DATETIME
// holding 'YYYY-MM-DD HH:MM:SS'; binary and OLE BLOB; Decimal NUMERIC;
// replication ids TEXT. Raises QueryNotConverted (unless skipping) or
// KivError; the target is then incomplete and should be discarded. The
// target is written without waiting for the disk: sync the file before
// relying on it.
class Importer {
public:
    Importer(Reader& source, Database& target);

    ImportSummary run(const ImportOptions& options);

private:
    void copyTable(const Table& table, ImportSummary& summary, qint64 total, const ImportOptions& options);
    void createIndexes(const Table& table);
    void convertQueries(ImportSummary& summary, const ImportOptions& options);
    void store(const TranslatedQuery& query);

    Reader& source_;
    Database& target_;
};

} // namespace kiv::jet
