#pragma once

#include "JetSource.h"

#include <memory>

namespace kiv::jet {

// A Jet 3, Jet 4 or ACE database file read through libmdb, in this
// process. libmdb trusts the file: a damaged one can crash it or keep it
// busy for ever, so a converter reads untrusted files through
// ReaderProcess, which runs this reader in a process of its own.
class Reader : public Source {
public:
    explicit Reader(const QString& path);
    ~Reader() override;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    QList<Table> tables() override;
    void readRows(const QString& table, const std::function<void(const QVariantList&)>& row) override;
    QList<StoredQuery> queries() override;
    QStringList linkedTables() override;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

} // namespace kiv::jet
