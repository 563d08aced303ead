#include "platform/Recordset.h"

#include "platform/KivError.h"

namespace kiv {

Recordset::Recordset(std::shared_ptr<const QStringList> columns, QVector<QVariant> cells)
    : columns_(std::move(columns)), cells_(std::move(cells))
{
    rows_ = columns_->isEmpty() ? 0 : int(cells_.size() / columns_->size());
}

void Recordset::requireOpen() const
{
    if (closed_)
        throw KivError::standard(ErrObjectInvalid);
}

void Recordset::requireCurrent() const
{
    requireOpen();
    if (position_ < 0 || position_ >= rows_)
        throw KivError::standard(ErrNoCurrentRecord);
}

int Recordset::recordCount() const
{
    requireOpen();
    return rows_;
}

bool Recordset::isEOF() const
{
    requireOpen();
    return position_ >= rows_;
}

bool Recordset::isBOF() const
{
    requireOpen();
    return position_ < 0 || rows_ == 0;
}

void Recordset::moveFirst()
{
    requireOpen();
    if (rows_ == 0)
        throw KivError::standard(ErrNoCurrentRecord);
    position_ = 0;
}

void Recordset::moveLast()
{
    requireOpen();
    if (rows_ == 0)
        throw KivError::standard(ErrNoCurrentRecord);
    position_ = rows_ - 1;
}

void Recordset::moveNext()
{
    requireOpen();
    if (position_ >= rows_)
        throw KivError::standard(ErrNoCurrentRecord);
    ++position_;
}

void Recordset::movePrevious()
{
    requireOpen();
    if (position_ < 0 || rows_ == 0)
        throw KivError::standard(ErrNoCurrentRecord);
    --position_;
}

int Recordset::absolutePosition() const
{
    requireOpen();
    return (position_ >= 0 && position_ < rows_) ? position_ : -1;
}

void Recordset::setAbsolutePosition(int position)
{
    requireOpen();
    if (position < 0 || position >= rows_)
        throw KivError::standard(ErrInvalidArgument);
    position_ = position;
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < columns_->size(); ++i) {
        if (columns_->at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Recordset::requireFieldIndex(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw KivError::standard(ErrItemNotFound);
    return index;
}

QVariant Recordset::field(const QString& name) const
{
    requireCurrent();
    return valueAt(position_, requireFieldIndex(name));
}

QVariant Recordset::field(int column) const
{
    requireCurrent();
    if (column < 0 || column >= columns_->size())
        throw KivError::standard(ErrItemNotFound);
    return valueAt(position_, column);
}

void Recordset::find(const Criteria& criteria, int from, int step)
{
    requireOpen();
    for (int row = from; row >= 0 && row < rows_; row += step) {
        if (criteria.matches(*this, row)) {
            position_ = row;
            noMatch_ = false;
            return;
        }
    }
    noMatch_ = true;
}

void Recordset::findFirst(const Criteria& criteria)
{
    find(criteria, 0, 1);
}

void Recordset::findNext(const Criteria& criteria)
{
    find(criteria, std::max(position_ + 1, 0), 1);
}

void Recordset::findPrevious(const Criteria& criteria)
{
    find(criteria, std::min(position_ - 1, rows_ - 1), -1);
}

void Recordset::findLast(const Criteria& criteria)
{
    find(criteria, rows_ - 1, -1);
}

void Recordset::close()
{
    closed_ = true;
    cells_.clear();
}

} // namespace kiv
