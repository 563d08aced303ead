#include "platform/KivError.h"

namespace kiv {

KivError::KivError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

KivError KivError::standard(ErrorNumber number)
{
    switch (number) {
    case ErrInvalidProcedureCall: return {number, QStringLiteral("Invalid procedure call or argument")};
    case ErrOverflow: return {number, QStringLiteral("Overflow")};
    case ErrSubscriptOutOfRange: return {number, QStringLiteral("Subscript out of range")};
    case ErrTypeMismatch: return {number, QStringLiteral("Type mismatch")};
    case ErrFileNotFound: return {number, QStringLiteral("File not found")};
    case ErrDiskFull: return {number, QStringLiteral("Disk full")};
    case ErrPermissionDenied: return {number, QStringLiteral("Permission denied")};
    case ErrPathFileAccess: return {number, QStringLiteral("Path/File access error")};
    case ErrObjectNotSet: return {number, QStringLiteral("Object variable or With block variable not set")};
    case ErrInvalidUseOfNull: return {number, QStringLiteral("Invalid use of Null")};
    case ErrPropertyReadOnlyAtRunTime: return {number, QStringLiteral("Property cannot be set at run time")};
    case ErrInvalidPicture: return {number, QStringLiteral("Invalid picture")};
    case ErrInvalidArgument: return {number, QStringLiteral("Invalid argument.")};
    case ErrNoCurrentRecord: return {number, QStringLiteral("No current record.")};
    case ErrItemNotFound: return {number, QStringLiteral("Item not found in this collection.")};
    case ErrObjectInvalid: return {number, QStringLiteral("Object invalid or no longer set.")};
    case ErrKeyNotUnique: return {number, QStringLiteral("Key is not unique in collection")};
    default: return {number, QStringLiteral("Application-defined or object-defined error")};
    }
}

} // namespace kiv
