#pragma once

#include <QString>

namespace kiv::test {

// Writes a bigger copy of a Jet 4 or ACE file: the data pages of `table` are
// repeated `copies` more times at the end of the file, and the table's page
// map and row count are rewritten to take them in, so that readers see
// (copies + 1) times its rows. The repeated rows keep every value except the
// columns of unique indexes, which get new values of the same size: texts of
// capital letters, numbers above the largest one. Returns the table's new
// row count; throws std::runtime_error naming what it cannot do.
qint64 growJetTable(const QString& source, const QString& destination, const QString& table, int copies);

} // namespace kiv::test
