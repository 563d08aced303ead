#pragma once

#include "Database.h"
#include "KivExport.h"
#include "Service.h"

namespace kiv {

// The engine behind the content databases.
class KIV_EXPORT DatabaseEngine : public ServiceInterface {
public:
    // Open an existing content database file, shared and read-only: the
    // library never writes content, and a journal left beside the file by a
    // writer that died is never rolled back into it (the file is read as it
    // stands and stays byte for byte as it was). Files
    // keyed with `password` and plain unkeyed files both open. Raises
    // KivError with a description for a missing file (ErrFileNotFoundDb), a
    // wrong password or a file that is no database (ErrNotValidPassword), a
    // damaged file such as a truncated copy (ErrUnrecognizedDatabase), or an
    // engine that cannot decrypt (ErrEngineNotAvailable).
    virtual std::unique_ptr<Database> open(const QString& path, const QString& password) = 0;

    // Create a new, empty content database file keyed with `password` (an
    // empty password makes a plain file). An existing file at `path` is
    // replaced.
    virtual std::unique_ptr<Database> create(const QString& path, const QString& password) = 0;

    // Begin the slow part of a later open of that file with that password
    // (deriving its key) on a thread of its own, so that it overlaps what
    // the caller does meanwhile; the open waits for it. Nothing for a file
    // that is missing or needs no key, and nothing by default. Never raises.
    virtual void prepare(const QString& path, const QString& password);
};

} // namespace kiv
