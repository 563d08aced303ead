#pragma once

#include <QList>
#include <QString>

namespace kiv::test {

// Altered copies of Jet files, for the tests and benchmarks of the
// converter: real Jet layouts with more rows or other column kinds than the
// fixtures have. Each throws std::runtime_error naming what it cannot do.

// Writes a bigger copy of a Jet 4 or ACE file: the data pages of `table` are
// repeated `copies` more times at the end of the file, and the table's page
// map and row count are rewritten to take them in, so that readers see
// (copies + 1) times its rows. The repeated rows keep every value except the
// columns of unique indexes, which get new values of the same size: texts of
// capital letters, numbers above the largest one. Returns the table's new
// row count.
qint64 growJetTable(const QString& source, const QString& destination, const QString& table, int copies);

// Writes a copy of a Jet 4 or ACE file in which the fixed-size `column` of
// `table` is a Yes/No column: its type is changed in the table definition,
// and it reads No in the rows (counted from 0 in page order) listed in
// `noRows` and Yes in all others.
void makeYesNoColumn(const QString& source, const QString& destination, const QString& table, const QString& column,
                     const QList<int>& noRows);

} // namespace kiv::test
