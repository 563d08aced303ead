#pragma once

#include "KivExport.h"

#include "Criteria.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace kiv {

// The rows of one query, in the query's order, with a cursor over them.
//
// Positions run from 0 to recordCount() - 1; before the first row the
// recordset is at BOF, after the last at EOF (both at once when it is empty).
// A cell holds a null QVariant for a null value, which is never the same as
// an empty text. Columns are found by name without regard to case.
// Reading or moving where there is no current row raises ErrNoCurrentRecord.
class KIV_EXPORT Recordset {
public:
    Recordset(std::shared_ptr<const QStringList> columns, QVector<QVariant> cells);

    int recordCount() const;
    bool isEOF() const;
    bool isBOF() const;

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // The current row's place from 0, or -1 with no current row.
    int absolutePosition() const;
    // Make row `position` current; out of range raises ErrInvalidArgument.
    void setAbsolutePosition(int position);

    // The current row's value of a column (ErrItemNotFound for an unknown name).
    QVariant field(const QString& name) const;
    QVariant field(int column) const;

    const QStringList& fieldNames() const { return *columns_; }
    // The index of a column, or -1.
    int fieldIndex(const QString& name) const;
    int requireFieldIndex(const QString& name) const;
    QVariant valueAt(int row, int column) const { return cells_.at(row * columns_->size() + column); }

    // Search from the first row forwards (findFirst), from the last
    // backwards (findLast), or from the row after / before the current one.
    // A match becomes the current row; without one noMatch() is true and
    // the current row stays where it was.
    void findFirst(const Criteria& criteria);
    void findNext(const Criteria& criteria);
    void findPrevious(const Criteria& criteria);
    void findLast(const Criteria& criteria);
    bool noMatch() const { return noMatch_; }

    // Release the rows; any later use raises ErrObjectInvalid.
    void close();

private:
    void requireOpen() const;
    void requireCurrent() const;
    void find(const Criteria& criteria, int from, int step);

    std::shared_ptr<const QStringList> columns_;
    QVector<QVariant> cells_;
    int rows_ = 0;
    int position_ = 0;
    bool noMatch_ = false;
    bool closed_ = false;
};

} // namespace kiv
