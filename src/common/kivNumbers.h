#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace kiv {

// The number at the start of a text: leading blanks, a sign, digits, a
// decimal point and an exponent, read until the first character that cannot
// continue it; 0 when the text does not start with a number ("12abc" is 12).
double LeadingNumber(const QString& text);

// Round half to even, as every integer conversion of the titles' runtime does.
double RoundHalfEven(double value);

// A value as a signed 32-bit integer: numbers rounded half to even, texts
// that are wholly a number (blanks around allowed). Raises ErrTypeMismatch
// for other texts, ErrInvalidUseOfNull for null and ErrOverflow out of range.
qint32 ToLong(const QVariant& value);

// A rounded number as a signed 16-bit integer (ErrOverflow out of range).
qint16 ToInteger(double value);

// A value as an unsigned byte, 0 to 255: converted as ToLong converts it,
// then ErrOverflow outside the range.
quint8 ToByte(const QVariant& value);

// The number a stored setting holds: its leading number (see LeadingNumber)
// rounded half to even, as a signed 32-bit or 16-bit integer. Nothing when
// the text is empty or the number does not fit: stored values are outside
// input, and an absurd one counts as none, so readers fall back as they do
// for a missing value.
std::optional<qint32> StoredLong(const QString& text);
std::optional<qint16> StoredInteger(const QString& text);

} // namespace kiv
