#pragma once

#include <QByteArray>
#include <QVariantList>

namespace kiv::jet {

// Rows of a Source as bytes, between the reader's process and the converter
// on the same machine: per row the number of values, then per value a kind
// byte and its bytes as they are in memory (integers and doubles as eight
// bytes, text as its UTF-16 code units, binary values as they are), with no
// conversion on either side. Carries the kinds Source::readRows gives: null,
// bool, qint64, double, QString and QByteArray.
class RowCodec {
public:
    // Appends `row` to `out`.
    static void append(QByteArray& out, const QVariantList& row);

    // Reads the row at `at` into `row` (its values replaced) and moves `at`
    // past it; false, with `at` unmoved, when the bytes there are not a
    // whole row as append writes them.
    static bool read(const QByteArray& in, qsizetype& at, QVariantList& row);
};

} // namespace kiv::jet
