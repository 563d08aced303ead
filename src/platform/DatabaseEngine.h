#pragma once

#include "platform/Database.h"

namespace kiv {

// Open an existing content database file, shared and read-write (read-only
// when the file cannot be written, as on a title disc). Files keyed with
// `password` and plain unkeyed files both open. Raises KivError with a
// description for a missing file (ErrFileNotFoundDb), a wrong password or a
// file that is no database (ErrNotValidPassword), a damaged file such as a
// truncated copy (ErrUnrecognizedDatabase), or an engine that cannot decrypt
// (ErrEngineNotAvailable).
std::unique_ptr<Database> openContentDatabase(const QString& path, const QString& password);

// Create a new, empty content database file keyed with `password` (an empty
// password makes a plain file). An existing file at `path` is replaced.
std::unique_ptr<Database> createContentDatabase(const QString& path, const QString& password);

} // namespace kiv
