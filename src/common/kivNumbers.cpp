/*
 * Turns texts and variants into numbers along one path: a scan finds how much of the text reads as
 * a number, Qt converts just that part, and the result is rounded half to even and checked against
 * the target range before it is narrowed. ToLong(), ToInteger() and ToByte() throw a KivError for
 * a value they cannot convert, while the two Stored functions return nothing for an empty text or
 * a number that does not fit.
 */
#include "common/kivNumbers.h"

#include "platform/KivError.h"

#include <cmath>
#include <limits>

namespace kiv {
namespace {

// Length of the longest prefix of `text` from `start` that reads as a number.
qsizetype numberPrefix(const QString& text, qsizetype start)
{
    qsizetype i = start;
    auto digits = [&] {
        const qsizetype from = i;
        // isDigit() also accepts digits of other scripts; the limit of 128 keeps the prefix to 0
        // to 9.
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128)
            ++i;
        return i - from;
    };
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype mantissa = digits();
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        mantissa += digits();
    }
    // The digits on both sides of the point are counted together, so "5." and ".5" pass while "-"
    // and "." do not.
    if (mantissa == 0)
        return 0;
    // An exponent without digits is given back: "2e+" scans to the end, then returns here, leaving
    // length 1.
    const qsizetype beforeExponent = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        if (digits() == 0)
            i = beforeExponent;
    }
    return i - start;
}

qsizetype skipBlanks(const QString& text, qsizetype i)
{
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    return i;
}

// A number rounded half to even as an `Integer`, or nothing when it does
// not fit.
template <typename Integer> std::optional<Integer> rounded(double value)
{
    const double whole = RoundHalfEven(value);
    // The test is negated so that NaN, which fails both comparisons, is refused as well. It runs
    // after rounding: for 16 bits 32767.4 fits, 32767.5 does not.
    if (!(whole >= std::numeric_limits<Integer>::min() && whole <= std::numeric_limits<Integer>::max()))
        return std::nullopt;
    return static_cast<Integer>(whole);
}

} // namespace

double LeadingNumber(const QString& text)
{
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype length = numberPrefix(text, start);
    return length == 0 ? 0.0 : text.mid(start, length).toDouble();
}

double RoundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

qint32 ToLong(const QVariant& value)
{
    if (value.isNull())
        throw KivError::standard(ErrInvalidUseOfNull);
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        const qsizetype start = skipBlanks(text, 0);
        const qsizetype length = numberPrefix(text, start);
        // The blanks after the number must reach the end: " 12 " passes, "12a" stops at 2 of 3.
        if (length == 0 || skipBlanks(text, start + length) != text.size())
            throw KivError::standard(ErrTypeMismatch);
        number = text.mid(start, length).toDouble();
    } else {
        bool ok = false;
        number = value.toDouble(&ok);
        if (!ok)
            throw KivError::standard(ErrTypeMismatch);
    }
    const std::optional<qint32> integer = rounded<qint32>(number);
    if (!integer)
        throw KivError::standard(ErrOverflow);
    return *integer;
}

qint16 ToInteger(double value)
{
    const std::optional<qint16> integer = rounded<qint16>(value);
    if (!integer)
        throw KivError::standard(ErrOverflow);
    return *integer;
}

std::optional<qint32> StoredLong(const QString& text)
{
    // "abc" is not empty and gives 0, not nothing.
    return text.isEmpty() ? std::nullopt : rounded<qint32>(LeadingNumber(text));
}

std::optional<qint16> StoredInteger(const QString& text)
{
    return text.isEmpty() ? std::nullopt : rounded<qint16>(LeadingNumber(text));
}

quint8 ToByte(const QVariant& value)
{
    const qint32 number = ToLong(value);
    if (number < 0 || number > 255)
        throw KivError::standard(ErrOverflow);
    return static_cast<quint8>(number);
}

} // namespace kiv
