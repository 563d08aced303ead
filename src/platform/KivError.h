#pragma once

#include "KivExport.h"

#include <QString>
#include <stdexcept>

namespace kiv {

// Error numbers that reach callers. They are the numbers titles already know
// from the original runtime, so hosts can keep handling them by number.
enum ErrorNumber : int {
    ErrInvalidProcedureCall = 5,
    ErrOverflow = 6,
    ErrSubscriptOutOfRange = 9,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrDiskFull = 61,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrObjectNotSet = 91,
    ErrInvalidUseOfNull = 94,
    ErrPropertyReadOnlyAtRunTime = 382,
    ErrInvalidPicture = 481,
    ErrInvalidArgument = 3001,
    ErrNoCurrentRecord = 3021,
    ErrFileNotFoundDb = 3024,
    ErrNotValidPassword = 3031,
    ErrTooFewParameters = 3061,
    ErrSyntaxInExpression = 3075,
    ErrTableNotFound = 3078,
    ErrItemNotFound = 3265,
    ErrUnrecognizedDatabase = 3343,
    ErrObjectInvalid = 3420,
    ErrEngineNotAvailable = 3447,
    ErrKeyNotUnique = 35602,
};

// An error with the number and description text the caller reports or shows.
class KIV_EXPORT KivError : public std::runtime_error {
public:
    KivError(int number, const QString& description);

    // The standard description of a number above.
    static KivError standard(ErrorNumber number);

    int number() const noexcept { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

} // namespace kiv
