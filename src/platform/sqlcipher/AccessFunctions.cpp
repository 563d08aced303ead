#include "platform/sqlcipher/AccessFunctions.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kiv {
namespace {

// A call Access refuses: the statement fails with this text.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Args = std::vector<QVariant>;

const QDate kZeroDate(1899, 12, 30);

QVariant argument(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return qint64(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_BLOB: return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return {};
    }
}

void setResult(sqlite3_context* ctx, const QVariant& v)
{
    if (v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool: sqlite3_result_int64(ctx, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_result_double(ctx, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

bool isNumber(const QVariant& v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
}

// A number as Jet reads one from text: leading and trailing spaces allowed.
std::optional<double> numberOf(const QVariant& v)
{
    if (isNumber(v))
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

double number(const QVariant& v, const char* function)
{
    const auto d = numberOf(v);
    if (!d)
        throw Refused(std::string(function) + ": type mismatch (not a number)");
    return *d;
}

qint64 whole(const QVariant& v, const char* function)
{
    const double d = std::floor(number(v, function));
    if (!(std::fabs(d) < 9e15))
        throw Refused(std::string(function) + ": overflow");
    return qint64(d);
}

QString text(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

// Jet's day number: days since 1899-12-30, the fraction the time of day
// (also for days before it: -1.25 is 1899-12-29 06:00).
QDateTime fromDayNumber(double days)
{
    // Beyond the years 100 to 9999 on either side.
    if (!(std::fabs(days) < 3e6))
        throw Refused("date outside the years 100 to 9999");
    const double day = std::trunc(days);
    const qint64 ms = qint64(std::llround(std::fabs(days - day) * 86400000.0));
    return QDateTime(kZeroDate.addDays(qint64(day)), QTime(0, 0)).addMSecs(ms);
}

std::optional<QDateTime> dateOf(const QVariant& v)
{
    if (isNumber(v))
        return fromDayNumber(v.toDouble());
    const QString s = v.toString().simplified();
    static const QStringList dateTimeForms{
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm AP"), QStringLiteral("M/d/yyyy H:mm:ss"),
        QStringLiteral("M/d/yyyy H:mm"),       QStringLiteral("M/d/yyyy"),         QStringLiteral("d-MMM-yyyy"),
        QStringLiteral("MMMM d, yyyy"),        QStringLiteral("d MMMM yyyy"),      QStringLiteral("M/d/yy")};
    const QLocale c = QLocale::c();
    for (const QString& form : dateTimeForms) {
        QDateTime t = c.toDateTime(s, form);
        if (t.isValid()) {
            if (form.endsWith(QLatin1String("/yy")) && t.date().year() < 1930)
                t = t.addYears(100);
            return t;
        }
    }
    static const QStringList timeForms{QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"), QStringLiteral("h:mm:ss AP"),
                                       QStringLiteral("h:mm AP")};
    for (const QString& form : timeForms) {
        const QTime t = c.toTime(s, form);
        if (t.isValid())
            return QDateTime(kZeroDate, t);
    }
    return std::nullopt;
}

QDateTime date(const QVariant& v, const char* function)
{
    const auto t = dateOf(v);
    if (!t)
        throw Refused(std::string(function) + ": type mismatch (not a date)");
    return *t;
}

QString dateText(const QDateTime& t)
{
    if (!t.isValid() || t.date().year() < 100 || t.date().year() > 9999)
        throw Refused("date outside the years 100 to 9999");
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Rounds half to even, as Round, CInt, CLng and CCur do.
double roundHalfEven(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    double r = std::round(scaled);
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5)
        r = 2.0 * std::round(scaled / 2.0);
    return r / scale;
}

// A whole number as an integer (Int(-2.5) shows -3, not -3.0).
QVariant numberResult(double d)
{
    if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
        return qint64(d);
    return d;
}

qint64 toInteger(const QVariant& v, qint64 low, qint64 high, const char* function)
{
    const double r = roundHalfEven(number(v, function), 0);
    if (r < double(low) || r > double(high))
        throw Refused(std::string(function) + ": overflow");
    return qint64(r);
}

Qt::CaseSensitivity compareMode(const Args& a, size_t at)
{
    return a.size() > at && !a[at].isNull() && whole(a[at], "compare") == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

QVariant yesNo(bool b)
{
    return qint64(b ? 1 : 0);
}

// --- Format ---------------------------------------------------------------

const QStringList kMonths{QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                          QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                          QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                          QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
const QStringList kDays{QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                        QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                        QStringLiteral("Saturday")};

// 1 for Sunday.
int weekday(const QDate& d)
{
    return d.dayOfWeek() % 7 + 1;
}

QString formatDate(const QDateTime& t, const QString& pattern)
{
    QString out;
    const qsizetype n = pattern.size();
    bool lastWasHour = false;
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < n && pattern[i + run].toLower() == lower)
            ++run;
        const auto rest = [&](const char* word) {
            return pattern.mid(i, qsizetype(qstrlen(word))).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
        };
        if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            out += pattern.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < n) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (rest("AM/PM") || rest("A/P") || rest("AMPM")) {
            const bool pm = t.time().hour() >= 12;
            const qsizetype len = rest("AM/PM") ? 5 : rest("AMPM") ? 4 : 3;
            QString mark = len == 3 ? QString(pm ? QLatin1Char('P') : QLatin1Char('A'))
                                    : (pm ? QStringLiteral("PM") : QStringLiteral("AM"));
            if (pattern[i].isLower())
                mark = mark.toLower();
            out += mark;
            i += len;
            continue;
        }
        const bool twelveHour = pattern.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                                pattern.contains(QLatin1String("A/P"), Qt::CaseInsensitive) ||
                                pattern.contains(QLatin1String("AMPM"), Qt::CaseInsensitive);
        const QDate d = t.date();
        const QTime tm = t.time();
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        bool hour = false;
        if (lower == QLatin1Char('d')) {
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += two(d.day());
            else if (run == 3)
                out += kDays[weekday(d) - 1].left(3);
            else if (run == 4)
                out += kDays[weekday(d) - 1];
            else if (run == 5)
                out += formatDate(t, QStringLiteral("m/d/yyyy"));
            else
                out += formatDate(t, QStringLiteral("dddd, mmmm d, yyyy"));
        } else if (lower == QLatin1Char('m')) {
            // After an hour, or before seconds, m is the minute.
            qsizetype k = i + run;
            while (k < n && !pattern[k].isLetter())
                ++k;
            const bool minute = run <= 2 && (lastWasHour || (k < n && pattern[k].toLower() == QLatin1Char('s')));
            if (minute)
                out += run == 1 ? QString::number(tm.minute()) : two(tm.minute());
            else if (run == 1)
                out += QString::number(d.month());
            else if (run == 2)
                out += two(d.month());
            else if (run == 3)
                out += kMonths[d.month() - 1].left(3);
            else
                out += kMonths[d.month() - 1];
        } else if (lower == QLatin1Char('y')) {
            if (run == 1)
                out += QString::number(d.dayOfYear());
            else if (run <= 3)
                out += two(d.year() % 100);
            else
                out += QString::number(d.year());
        } else if (lower == QLatin1Char('q')) {
            out += QString::number((d.month() - 1) / 3 + 1);
        } else if (lower == QLatin1Char('w')) {
            out += run == 1 ? QString::number(weekday(d))
                            : QString::number((d.dayOfYear() + weekday(QDate(d.year(), 1, 1)) - 2) / 7 + 1);
        } else if (lower == QLatin1Char('h')) {
            int h = tm.hour();
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += run == 1 ? QString::number(h) : two(h);
            hour = true;
        } else if (lower == QLatin1Char('n')) {
            out += run == 1 ? QString::number(tm.minute()) : two(tm.minute());
        } else if (lower == QLatin1Char('s')) {
            out += run == 1 ? QString::number(tm.second()) : two(tm.second());
        } else if (lower == QLatin1Char('t') && run >= 5) {
            out += formatDate(t, QStringLiteral("h:nn:ss AM/PM"));
        } else if (lower == QLatin1Char('c')) {
            out += formatDate(t, QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
        } else {
            out += pattern.mid(i, run);
        }
        if (c.isLetter())
            lastWasHour = hour;
        i += run;
    }
    return out;
}

QString generalDate(const QDateTime& t)
{
    if (t.date() == kZeroDate)
        return formatDate(t, QStringLiteral("h:nn:ss AM/PM"));
    if (t.time() == QTime(0, 0))
        return formatDate(t, QStringLiteral("m/d/yyyy"));
    return formatDate(t, QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
}

// Groups of three digits with commas.
QString grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// One section of a number format: 0 a digit always shown, # a digit shown
// when there is one, . the decimal point, , between digits thousands, %
// a hundredth; quoted or \-escaped text and any other character as it is.
QString formatNumberSection(double value, const QString& section)
{
    QString prefix, suffix, digitsPattern;
    bool inDigits = false, done = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            literal = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            literal = section[++i];
        } else if (!done && (c == QLatin1Char('0') || c == QLatin1Char('#') ||
                             (inDigits && (c == QLatin1Char('.') || c == QLatin1Char(','))) ||
                             (c == QLatin1Char('.') && i + 1 < section.size() &&
                              (section[i + 1] == QLatin1Char('0') || section[i + 1] == QLatin1Char('#'))))) {
            inDigits = true;
            digitsPattern += c;
            continue;
        } else {
            literal = c;
        }
        if (inDigits)
            done = true;
        (done ? suffix : prefix) += literal;
    }
    if (section.contains(QLatin1Char('%')))
        value *= 100;
    const qsizetype point = digitsPattern.indexOf(QLatin1Char('.'));
    const QString intPattern = point < 0 ? digitsPattern : digitsPattern.left(point);
    const QString decPattern = point < 0 ? QString() : digitsPattern.mid(point + 1);
    const int minDecimals = int(decPattern.count(QLatin1Char('0')));
    const int maxDecimals = int(decPattern.count(QLatin1Char('0')) + decPattern.count(QLatin1Char('#')));
    const int minInt = int(intPattern.count(QLatin1Char('0')));
    const bool thousands = intPattern.contains(QLatin1Char(','));
    // Format rounds half away from zero.
    const double scale = std::pow(10.0, maxDecimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    QString digits = QString::number(rounded, 'f', maxDecimals);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decPart = digits.section(QLatin1Char('.'), 1);
    while (decPart.size() > minDecimals && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    if (thousands)
        intPart = grouped(intPart);
    // The point stays when the pattern has one ("#.##" shows 5 as "5.").
    QString number = intPart;
    if (point >= 0)
        number += QLatin1Char('.') + decPart;
    if (digitsPattern.isEmpty())
        number.clear();
    return prefix + number + suffix;
}

QStringList sections(const QString& format)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            parts.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(current);
    return parts;
}

QString formatNumber(double value, const QString& format)
{
    const QStringList parts = sections(format);
    if (value < 0 && parts.size() > 1 && !parts[1].isEmpty())
        return formatNumberSection(-value, parts[1]);
    if (value == 0 && parts.size() > 2 && !parts[2].isEmpty())
        return formatNumberSection(0, parts[2]);
    const QString text = formatNumberSection(value, parts[0]);
    const bool negativeShown = value < 0 && std::round(std::fabs(value) * 1e9) != 0;
    return negativeShown ? QLatin1Char('-') + text : text;
}

bool looksLikeDateFormat(const QString& format)
{
    static const QRegularExpression dateTokens(QStringLiteral("[dmyhnswq]|AM/PM|A/P"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString unquoted = format;
    unquoted.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\\\.")));
    return dateTokens.match(unquoted).hasMatch();
}

bool isStoredDate(const QVariant& v)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d( \\d\\d:\\d\\d:\\d\\d)?$"));
    return v.typeId() == QMetaType::QString && form.match(v.toString()).hasMatch();
}

QVariant format(const Args& a)
{
    const QVariant& v = a[0];
    const QString f = a.size() > 1 && !a[1].isNull() ? a[1].toString() : QString();
    if (v.isNull()) {
        const QStringList parts = sections(f);
        return parts.size() > 3 ? QVariant(formatNumberSection(0, parts[3])) : QVariant();
    }
    const QString named = f.toLower();
    if (f.isEmpty())
        return isStoredDate(v) ? generalDate(*dateOf(v)) : text(v);
    static const QHash<QString, QString> dateForms{{QStringLiteral("long date"), QStringLiteral("dddd, mmmm d, yyyy")},
                                                   {QStringLiteral("medium date"), QStringLiteral("d-mmm-yy")},
                                                   {QStringLiteral("short date"), QStringLiteral("m/d/yyyy")},
                                                   {QStringLiteral("long time"), QStringLiteral("h:nn:ss AM/PM")},
                                                   {QStringLiteral("medium time"), QStringLiteral("hh:nn AM/PM")},
                                                   {QStringLiteral("short time"), QStringLiteral("hh:nn")}};
    if (named == QLatin1String("general date"))
        return generalDate(date(v, "Format"));
    if (const auto it = dateForms.constFind(named); it != dateForms.constEnd())
        return formatDate(date(v, "Format"), *it);
    static const QHash<QString, QString> numberForms{
        {QStringLiteral("currency"), QStringLiteral("$#,##0.00;($#,##0.00)")},
        {QStringLiteral("fixed"), QStringLiteral("0.00")},
        {QStringLiteral("standard"), QStringLiteral("#,##0.00")},
        {QStringLiteral("percent"), QStringLiteral("0.00%")}};
    if (named == QLatin1String("general number"))
        return text(number(v, "Format"));
    if (const auto it = numberForms.constFind(named); it != numberForms.constEnd())
        return formatNumber(number(v, "Format"), *it);
    if (named == QLatin1String("scientific"))
        return QString::number(number(v, "Format"), 'E', 2);
    static const QHash<QString, QPair<QString, QString>> booleanForms{
        {QStringLiteral("yes/no"), {QStringLiteral("Yes"), QStringLiteral("No")}},
        {QStringLiteral("true/false"), {QStringLiteral("True"), QStringLiteral("False")}},
        {QStringLiteral("on/off"), {QStringLiteral("On"), QStringLiteral("Off")}}};
    if (const auto it = booleanForms.constFind(named); it != booleanForms.constEnd())
        return number(v, "Format") != 0 ? it->first : it->second;
    if (isNumber(v) && !looksLikeDateFormat(f))
        return formatNumber(v.toDouble(), f);
    if (looksLikeDateFormat(f)) {
        if (const auto t = dateOf(v))
            return formatDate(*t, f);
    }
    if (const auto d = numberOf(v))
        return formatNumber(*d, f);
    return text(v);
}

// --- dates ----------------------------------------------------------------

QVariant dateAdd(const Args& a)
{
    const QString interval = a[0].toString().toLower();
    const qint64 n = whole(QVariant(std::trunc(number(a[1], "DateAdd"))), "DateAdd");
    const QDateTime t = date(a[2], "DateAdd");
    if (interval == QLatin1String("yyyy"))
        return dateText(t.addYears(int(n)));
    if (interval == QLatin1String("q"))
        return dateText(t.addMonths(int(n * 3)));
    if (interval == QLatin1String("m"))
        return dateText(t.addMonths(int(n)));
    if (interval == QLatin1String("y") || interval == QLatin1String("d") || interval == QLatin1String("w"))
        return dateText(t.addDays(n));
    if (interval == QLatin1String("ww"))
        return dateText(t.addDays(n * 7));
    if (interval == QLatin1String("h"))
        return dateText(t.addSecs(n * 3600));
    if (interval == QLatin1String("n"))
        return dateText(t.addSecs(n * 60));
    if (interval == QLatin1String("s"))
        return dateText(t.addSecs(n));
    throw Refused("DateAdd: unknown interval");
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

QVariant dateDiff(const Args& a)
{
    const QString interval = a[0].toString().toLower();
    const QDateTime t1 = date(a[1], "DateDiff"), t2 = date(a[2], "DateDiff");
    const int firstDay = a.size() > 3 && !a[3].isNull() ? int(whole(a[3], "DateDiff")) : 1;
    const qint64 days = t1.date().daysTo(t2.date());
    const qint64 s1 = kZeroDate.daysTo(t1.date()) * 86400 + t1.time().msecsSinceStartOfDay() / 1000;
    const qint64 s2 = kZeroDate.daysTo(t2.date()) * 86400 + t2.time().msecsSinceStartOfDay() / 1000;
    if (interval == QLatin1String("yyyy"))
        return qint64(t2.date().year() - t1.date().year());
    if (interval == QLatin1String("q"))
        return qint64((t2.date().year() * 4 + (t2.date().month() - 1) / 3) -
                      (t1.date().year() * 4 + (t1.date().month() - 1) / 3));
    if (interval == QLatin1String("m"))
        return qint64((t2.date().year() * 12 + t2.date().month()) - (t1.date().year() * 12 + t1.date().month()));
    if (interval == QLatin1String("y") || interval == QLatin1String("d"))
        return days;
    if (interval == QLatin1String("w"))
        return days / 7;
    if (interval == QLatin1String("ww")) {
        // The first days of week passed between the two dates.
        const auto weekStart = [&](const QDate& d) {
            const qint64 n = kZeroDate.daysTo(d); // 1899-12-30 was a Saturday (7)
            return floorDiv(n + 7 - 1 - (firstDay - 1) + 7, 7);
        };
        return weekStart(t2.date()) - weekStart(t1.date());
    }
    if (interval == QLatin1String("h"))
        return floorDiv(s2, 3600) - floorDiv(s1, 3600);
    if (interval == QLatin1String("n"))
        return floorDiv(s2, 60) - floorDiv(s1, 60);
    if (interval == QLatin1String("s"))
        return s2 - s1;
    throw Refused("DateDiff: unknown interval");
}

QVariant datePart(const Args& a)
{
    const QString interval = a[0].toString().toLower();
    const QDateTime t = date(a[1], "DatePart");
    const int firstDay = a.size() > 2 && !a[2].isNull() ? int(whole(a[2], "DatePart")) : 1;
    const QDate d = t.date();
    if (interval == QLatin1String("yyyy"))
        return qint64(d.year());
    if (interval == QLatin1String("q"))
        return qint64((d.month() - 1) / 3 + 1);
    if (interval == QLatin1String("m"))
        return qint64(d.month());
    if (interval == QLatin1String("y"))
        return qint64(d.dayOfYear());
    if (interval == QLatin1String("d"))
        return qint64(d.day());
    if (interval == QLatin1String("w"))
        return qint64((weekday(d) - firstDay + 7) % 7 + 1);
    if (interval == QLatin1String("ww")) {
        const int offset = (weekday(QDate(d.year(), 1, 1)) - firstDay + 7) % 7;
        return qint64((d.dayOfYear() - 1 + offset) / 7 + 1);
    }
    if (interval == QLatin1String("h"))
        return qint64(t.time().hour());
    if (interval == QLatin1String("n"))
        return qint64(t.time().minute());
    if (interval == QLatin1String("s"))
        return qint64(t.time().second());
    throw Refused("DatePart: unknown interval");
}

QVariant dateSerial(const Args& a)
{
    // Months and days past their range carry over, as in Access.
    const QDate first(int(whole(a[0], "DateSerial")), 1, 1);
    if (!first.isValid())
        throw Refused("DateSerial: invalid year");
    const QDate d = first.addMonths(int(whole(a[1], "DateSerial")) - 1).addDays(whole(a[2], "DateSerial") - 1);
    return dateText(QDateTime(d, QTime(0, 0)));
}

QVariant timeSerial(const Args& a)
{
    const qint64 seconds =
        whole(a[0], "TimeSerial") * 3600 + whole(a[1], "TimeSerial") * 60 + whole(a[2], "TimeSerial");
    return dateText(QDateTime(kZeroDate, QTime(0, 0)).addSecs(seconds));
}

QVariant now(const Args&)
{
    const QDateTime t = QDateTime::currentDateTime();
    return dateText(QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second())));
}

// --- text -----------------------------------------------------------------

QVariant mid(const Args& a)
{
    const QString s = text(a[0]);
    const qint64 start = whole(a[1], "Mid");
    if (start < 1)
        throw Refused("Mid: invalid start");
    if (a.size() > 2 && !a[2].isNull()) {
        const qint64 length = whole(a[2], "Mid");
        if (length < 0)
            throw Refused("Mid: invalid length");
        return s.mid(start - 1, length);
    }
    return s.mid(start - 1);
}

QVariant inStr(const Args& a)
{
    // InStr([start,] text, sought[, compare])
    const bool withStart = a.size() >= 3 && isNumber(a[0]);
    const qint64 start = withStart ? whole(a[0], "InStr") : 1;
    const size_t at = withStart ? 1 : 0;
    if (a[at].isNull() || a[at + 1].isNull())
        return {};
    if (start < 1)
        throw Refused("InStr: invalid start");
    const QString s = text(a[at]), sought = text(a[at + 1]);
    if (sought.isEmpty())
        return start <= s.size() ? start : 0;
    return qint64(s.indexOf(sought, start - 1, compareMode(a, at + 2)) + 1);
}

QVariant inStrRev(const Args& a)
{
    const QString s = text(a[0]), sought = text(a[1]);
    const qint64 start = a.size() > 2 && !a[2].isNull() ? whole(a[2], "InStrRev") : -1;
    if (start == 0 || start < -1)
        throw Refused("InStrRev: invalid start");
    if (start > s.size())
        return qint64(0);
    const qsizetype from = start == -1 ? -1 : start - sought.size();
    if (from < -1)
        return qint64(0);
    return qint64(s.lastIndexOf(sought, from, compareMode(a, 3)) + 1);
}

QVariant replace(const Args& a)
{
    const QString s = text(a[0]), find = text(a[1]), with = text(a[2]);
    const qint64 start = a.size() > 3 && !a[3].isNull() ? whole(a[3], "Replace") : 1;
    qint64 count = a.size() > 4 && !a[4].isNull() ? whole(a[4], "Replace") : -1;
    if (start < 1)
        throw Refused("Replace: invalid start");
    // The result starts at `start`, as in Access.
    QString rest = s.mid(start - 1);
    if (find.isEmpty())
        return rest;
    const Qt::CaseSensitivity cs = compareMode(a, 5);
    QString out;
    qsizetype from = 0;
    for (qsizetype at; count != 0 && (at = rest.indexOf(find, from, cs)) >= 0; --count) {
        out += rest.mid(from, at - from) + with;
        from = at + find.size();
    }
    return out + rest.mid(from);
}

QVariant strComp(const Args& a)
{
    const int c = QString::compare(text(a[0]), text(a[1]), compareMode(a, 2));
    return qint64(c < 0 ? -1 : c > 0 ? 1 : 0);
}

// The length of a text Space or String makes: at most ten million.
qint64 repeatCount(const QVariant& v, const char* function)
{
    const qint64 n = whole(v, function);
    if (n < 0 || n > 10'000'000)
        throw Refused(std::string(function) + ": invalid length");
    return n;
}

QString spaces(const QString& s, bool left, bool right)
{
    qsizetype b = 0, e = s.size();
    while (left && b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (right && e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QVariant val(const Args& a)
{
    // Val reads the number at the start, spaces anywhere ignored, &H and &O
    // as hexadecimal and octal.
    QString s = text(a[0]);
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    static const QRegularExpression radix(QStringLiteral("^&([hH][0-9a-fA-F]+|[oO][0-7]+)"));
    if (const auto m = radix.match(s); m.hasMatch()) {
        const QString digits = m.captured(1);
        return double(digits.mid(1).toLongLong(nullptr, digits[0].toLower() == QLatin1Char('h') ? 16 : 8));
    }
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    QString m = leading.match(s).captured(0);
    m.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    return m.isEmpty() ? 0.0 : m.toDouble();
}

// --- Like -----------------------------------------------------------------

// A Jet Like pattern as a regular expression: * any text, ? one character,
// # one digit, [a-c] and [!a-c] a character in or out of a list, anything
// else itself.
QVariant likePattern(const Args& a)
{
    const QString p = text(a[0]);
    QString r = QStringLiteral("^");
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('*')) {
            r += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            r += QLatin1Char('.');
        } else if (c == QLatin1Char('#')) {
            r += QStringLiteral("[0-9]");
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = p.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                throw Refused("Like: pattern with [ and no ]");
            QString list = p.mid(i + 1, close - i - 1);
            const bool negated = list.startsWith(QLatin1Char('!'));
            if (negated)
                list.remove(0, 1);
            QString cls;
            for (qsizetype k = 0; k < list.size(); ++k) {
                const bool range = list[k] == QLatin1Char('-') && k > 0 && k + 1 < list.size();
                cls += range ? QStringLiteral("-") : QRegularExpression::escape(QString(list[k]));
            }
            r += cls.isEmpty() ? (negated ? QStringLiteral("[^\\x{0}-\\x{10FFFF}]") : QString())
                               : (negated ? QStringLiteral("[^") : QStringLiteral("[")) + cls + QLatin1Char(']');
            i = close;
        } else {
            r += QRegularExpression::escape(QString(c));
        }
    }
    return r + QLatin1Char('$');
}

// X REGEXP P: whether X matches the regular expression P, without regard to
// case as Jet compares text. The expression is compiled once per statement.
void regexpCall(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* re = static_cast<QRegularExpression*>(sqlite3_get_auxdata(ctx, 0));
    if (!re) {
        re = new QRegularExpression(argument(argv[0]).toString(), QRegularExpression::CaseInsensitiveOption |
                                                                      QRegularExpression::DotMatchesEverythingOption);
        if (!re->isValid()) {
            delete re;
            sqlite3_result_error(ctx, "REGEXP: invalid regular expression", -1);
            return;
        }
        sqlite3_set_auxdata(ctx, 0, re, [](void* p) { delete static_cast<QRegularExpression*>(p); });
        re = static_cast<QRegularExpression*>(sqlite3_get_auxdata(ctx, 0));
        if (!re) // SQLite could not keep it: it was deleted
            return sqlite3_result_error_nomem(ctx);
    }
    sqlite3_result_int(ctx, re->match(text(argument(argv[1]))).hasMatch() ? 1 : 0);
}

// --- registration ----------------------------------------------------------

struct Function {
    const char* name;
    int minArgs;
    int maxArgs;
    bool nullGivesNull; // a null argument gives null, without a call
    QVariant (*call)(const Args&);
};

const Function kFunctions[] = {
    {"jet_iif", 3, 3, false, [](const Args& a) { return !a[0].isNull() && number(a[0], "IIf") != 0 ? a[1] : a[2]; }},
    {"jet_nz", 1, 2, false,
     [](const Args& a) { return !a[0].isNull() ? a[0]
                                : a.size() > 1 ? a[1]
                                               : QVariant(QString()); }},
    {"jet_switch", 2, 64, false,
     [](const Args& a) {
         if (a.size() % 2 != 0)
             throw Refused("Switch: arguments must come in pairs");
         for (size_t i = 0; i < a.size(); i += 2) {
             if (!a[i].isNull() && number(a[i], "Switch") != 0)
                 return a[i + 1];
         }
         return QVariant();
     }},
    {"jet_choose", 2, 64, false,
     [](const Args& a) {
         if (a[0].isNull())
             return QVariant();
         const double i = std::trunc(number(a[0], "Choose"));
         return i >= 1 && i < double(a.size()) ? a[size_t(i)] : QVariant();
     }},
    {"jet_format", 1, 4, false, format},
    {"jet_ccur", 1, 1, true, [](const Args& a) { return QVariant(roundHalfEven(number(a[0], "CCur"), 4)); }},
    {"jet_cdbl", 1, 1, true, [](const Args& a) { return QVariant(number(a[0], "CDbl")); }},
    {"jet_csng", 1, 1, true, [](const Args& a) { return QVariant(double(float(number(a[0], "CSng")))); }},
    {"jet_cint", 1, 1, true, [](const Args& a) { return QVariant(toInteger(a[0], -32768, 32767, "CInt")); }},
    {"jet_clng", 1, 1, true,
     [](const Args& a) { return QVariant(toInteger(a[0], -2147483648LL, 2147483647LL, "CLng")); }},
    {"jet_cstr", 1, 1, true, [](const Args& a) { return QVariant(text(a[0])); }},
    {"jet_cdate", 1, 1, true, [](const Args& a) { return QVariant(dateText(date(a[0], "CDate"))); }},
    {"jet_cbool", 1, 1, true, [](const Args& a) { return yesNo(number(a[0], "CBool") != 0); }},
    {"jet_val", 1, 1, true, val},
    {"jet_int", 1, 1, true, [](const Args& a) { return numberResult(std::floor(number(a[0], "Int"))); }},
    {"jet_fix", 1, 1, true, [](const Args& a) { return numberResult(std::trunc(number(a[0], "Fix"))); }},
    {"jet_round", 1, 2, true,
     [](const Args& a) {
         return numberResult(roundHalfEven(number(a[0], "Round"), a.size() > 1 ? int(whole(a[1], "Round")) : 0));
     }},
    {"jet_abs", 1, 1, true, [](const Args& a) { return numberResult(std::fabs(number(a[0], "Abs"))); }},
    {"jet_sgn", 1, 1, true,
     [](const Args& a) {
         const double d = number(a[0], "Sgn");
         return QVariant(qint64(d > 0 ? 1 : d < 0 ? -1 : 0));
     }},
    {"jet_left", 2, 2, true,
     [](const Args& a) {
         const qint64 n = whole(a[1], "Left");
         if (n < 0)
             throw Refused("Left: invalid length");
         return QVariant(text(a[0]).left(n));
     }},
    {"jet_right", 2, 2, true,
     [](const Args& a) {
         const qint64 n = whole(a[1], "Right");
         if (n < 0)
             throw Refused("Right: invalid length");
         return QVariant(text(a[0]).right(n));
     }},
    {"jet_mid", 2, 3, true, mid},
    {"jet_len", 1, 1, true, [](const Args& a) { return QVariant(qint64(text(a[0]).size())); }},
    {"jet_instr", 2, 4, false, inStr},
    {"jet_instrrev", 2, 4, true, inStrRev},
    {"jet_trim", 1, 1, true, [](const Args& a) { return QVariant(spaces(text(a[0]), true, true)); }},
    {"jet_ltrim", 1, 1, true, [](const Args& a) { return QVariant(spaces(text(a[0]), true, false)); }},
    {"jet_rtrim", 1, 1, true, [](const Args& a) { return QVariant(spaces(text(a[0]), false, true)); }},
    {"jet_ucase", 1, 1, true, [](const Args& a) { return QVariant(text(a[0]).toUpper()); }},
    {"jet_lcase", 1, 1, true, [](const Args& a) { return QVariant(text(a[0]).toLower()); }},
    {"jet_space", 1, 1, true,
     [](const Args& a) { return QVariant(QString(repeatCount(a[0], "Space"), QLatin1Char(' '))); }},
    {"jet_string", 2, 2, true,
     [](const Args& a) {
         const QString c = isNumber(a[1]) ? QString(QChar(char16_t(whole(a[1], "String")))) : text(a[1]).left(1);
         if (c.isEmpty())
             throw Refused("String: no character");
         return QVariant(c.repeated(repeatCount(a[0], "String")));
     }},
    {"jet_replace", 3, 6, true, replace},
    {"jet_strcomp", 2, 3, true, strComp},
    {"jet_date", 0, 0, false,
     [](const Args&) { return QVariant(dateText(QDateTime(QDate::currentDate(), QTime(0, 0)))); }},
    {"jet_time", 0, 0, false,
     [](const Args&) {
         const QTime t = QTime::currentTime();
         return QVariant(dateText(QDateTime(kZeroDate, QTime(t.hour(), t.minute(), t.second()))));
     }},
    {"jet_now", 0, 0, false, now},
    {"jet_dateserial", 3, 3, true, dateSerial},
    {"jet_timeserial", 3, 3, true, timeSerial},
    {"jet_dateadd", 3, 3, true, dateAdd},
    {"jet_datediff", 3, 4, true, dateDiff},
    {"jet_datepart", 2, 3, true, datePart},
    {"jet_year", 1, 1, true, [](const Args& a) { return QVariant(qint64(date(a[0], "Year").date().year())); }},
    {"jet_month", 1, 1, true, [](const Args& a) { return QVariant(qint64(date(a[0], "Month").date().month())); }},
    {"jet_day", 1, 1, true, [](const Args& a) { return QVariant(qint64(date(a[0], "Day").date().day())); }},
    {"jet_hour", 1, 1, true, [](const Args& a) { return QVariant(qint64(date(a[0], "Hour").time().hour())); }},
    {"jet_minute", 1, 1, true, [](const Args& a) { return QVariant(qint64(date(a[0], "Minute").time().minute())); }},
    {"jet_second", 1, 1, true, [](const Args& a) { return QVariant(qint64(date(a[0], "Second").time().second())); }},
    {"jet_weekday", 1, 2, true,
     [](const Args& a) {
         const int first = a.size() > 1 ? int(whole(a[1], "Weekday")) : 1;
         return QVariant(qint64((weekday(date(a[0], "Weekday").date()) - first + 7) % 7 + 1));
     }},
    {"jet_monthname", 1, 2, true,
     [](const Args& a) {
         const qint64 m = whole(a[0], "MonthName");
         if (m < 1 || m > 12)
             throw Refused("MonthName: invalid month");
         const QString name = kMonths[m - 1];
         return QVariant(a.size() > 1 && number(a[1], "MonthName") != 0 ? name.left(3) : name);
     }},
    {"jet_weekdayname", 1, 3, true,
     [](const Args& a) {
         const qint64 w = whole(a[0], "WeekdayName");
         const int first = a.size() > 2 ? int(whole(a[2], "WeekdayName")) : 1;
         if (w < 1 || w > 7)
             throw Refused("WeekdayName: invalid day");
         const QString name = kDays[(w - 1 + first - 1) % 7];
         return QVariant(a.size() > 1 && number(a[1], "WeekdayName") != 0 ? name.left(3) : name);
     }},
    {"jet_likepattern", 1, 1, true, likePattern},
    {"jet_isnull", 1, 1, false, [](const Args& a) { return yesNo(a[0].isNull()); }},
    {"jet_isnumeric", 1, 1, false, [](const Args& a) { return yesNo(!a[0].isNull() && numberOf(a[0]).has_value()); }},
    {"jet_isdate", 1, 1, false,
     [](const Args& a) { return yesNo(!a[0].isNull() && !isNumber(a[0]) && dateOf(a[0]).has_value()); }},
};

void call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* f = static_cast<const Function*>(sqlite3_user_data(ctx));
    if (argc < f->minArgs || argc > f->maxArgs) {
        sqlite3_result_error(
            ctx,
            QStringLiteral("wrong number of arguments to %1()").arg(QLatin1String(f->name + 4)).toUtf8().constData(),
            -1);
        return;
    }
    Args args;
    args.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i) {
        args.push_back(argument(argv[i]));
        if (f->nullGivesNull && args.back().isNull()) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    try {
        setResult(ctx, f->call(args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void registerAccessFunctions(sqlite3* db)
{
    for (const Function& f : kFunctions) {
        // Date, Time and Now read the clock: never taken as constant.
        const bool clock = f.maxArgs == 0;
        sqlite3_create_function_v2(db, f.name, -1, SQLITE_UTF8 | (clock ? 0 : SQLITE_DETERMINISTIC),
                                   const_cast<Function*>(&f), call, nullptr, nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, "regexp", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, regexpCall, nullptr,
                               nullptr, nullptr);
}

} // namespace kiv
