#include "JetExpression.h"

#include "platform/Database.h"

#include <QDateTime>
#include <QHash>
#include <QList>

namespace kiv::jet {

Untranslatable::Untranslatable(const QString& construct)
    : std::runtime_error(construct.toStdString()), construct_(construct)
{
}

namespace {

struct Token {
    // Raw: SQLite text put in here; Reference: names joined by ! ("Forms!Main!id")
    enum Kind { Space, Text, Date, Name, Number, Word, Symbol, Raw, Reference } kind;
    QString text; // the literal's content for Text/Date/Name, else the token itself
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Names joined by ! ([Forms]![Main]![id], a control of an open form) as one
// Reference token.
QList<Token> joinReferences(const QList<Token>& tokens)
{
    const auto isName = [](const Token& t) { return t.kind == Token::Name || t.kind == Token::Word; };
    QList<Token> joined;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (isName(tokens[i]) && i + 2 < tokens.size() && tokens[i + 1].kind == Token::Symbol &&
            tokens[i + 1].text == QLatin1String("!") && isName(tokens[i + 2])) {
            QString reference = tokens[i].text;
            while (i + 2 < tokens.size() && tokens[i + 1].kind == Token::Symbol &&
                   tokens[i + 1].text == QLatin1String("!") && isName(tokens[i + 2])) {
                reference += QLatin1Char('!') + tokens[i + 2].text;
                i += 2;
            }
            joined.append({Token::Reference, reference});
        } else {
            joined.append(tokens[i]);
        }
    }
    return joined;
}

QList<Token> tokenize(const QString& s)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace())
                ++j;
            tokens.append({Token::Space, QStringLiteral(" ")});
            i = j;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quotes inside a literal are doubled.
            QString content;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    throw Untranslatable(QStringLiteral("unterminated text literal %1").arg(s.mid(i)));
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        content += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                content += s[j++];
            }
            tokens.append({Token::Text, content});
            i = j + 1;
        } else if (c == QLatin1Char('#') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('#') ? QLatin1Char('#') : QLatin1Char(']');
            const qsizetype j = s.indexOf(close, i + 1);
            if (j < 0)
                throw Untranslatable(QStringLiteral("unterminated %1 in %2").arg(c).arg(s));
            tokens.append({c == QLatin1Char('#') ? Token::Date : Token::Name, s.mid(i + 1, j - i - 1)});
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                ++j;
                if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
                    ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            tokens.append({Token::Number, s.mid(i, j - i)});
            i = j;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s[j]))
                ++j;
            tokens.append({Token::Word, s.mid(i, j - i)});
            i = j;
        } else {
            static const QStringList pairs{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>")};
            const QString two = s.mid(i, 2);
            const bool pair = pairs.contains(two);
            tokens.append({Token::Symbol, pair ? two : QString(c)});
            i += pair ? 2 : 1;
        }
    }
    return joinReferences(tokens);
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// A text as an SQLite literal. Control characters (line breaks, tabs, a
// zero) are never written into the SQL: they become char() calls joined to
// the printable parts, so the statement's text is one line of plain
// characters whatever the Jet file holds.
QString textLiteral(const QString& content)
{
    QStringList parts;
    bool plain = true; // no control characters
    for (qsizetype i = 0; i < content.size();) {
        qsizetype j = i;
        if (isControl(content[i])) {
            plain = false;
            QStringList codes;
            for (; j < content.size() && isControl(content[j]); ++j)
                codes.append(QString::number(content[j].unicode()));
            parts.append(QStringLiteral("char(%1)").arg(codes.join(QLatin1Char(','))));
        } else {
            while (j < content.size() && !isControl(content[j]))
                ++j;
            QString quoted = content.mid(i, j - i);
            quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
            parts.append(QLatin1Char('\'') + quoted + QLatin1Char('\''));
        }
        i = j;
    }
    if (parts.isEmpty())
        return QStringLiteral("''");
    return plain ? parts[0] : QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

// Appends one translated token. Two tokens that would run together into a
// comment ("-" "-" as --, "/" "*" as /*) are kept apart by a space: a
// stored query's text can never hide the rest of the statement.
void appendToken(QString& out, const QString& token)
{
    if (!out.isEmpty() && !token.isEmpty()) {
        const QChar last = out.back(), first = token.front();
        if ((last == QLatin1Char('-') && first == QLatin1Char('-')) ||
            (last == QLatin1Char('/') && first == QLatin1Char('*')))
            out += QLatin1Char(' ');
    }
    out += token;
}

// Jet writes date literals in US order (#12/31/1999#, #12/31/1999 10:30:00 PM#)
// and also accepts ISO dates; a time alone is a time on the zero date.
QString dateLiteral(const QString& content)
{
    const QString text = content.simplified();
    if (text.isEmpty())
        throw Untranslatable(QStringLiteral("empty date literal ##"));
    static const QStringList dateFormats{QStringLiteral("M/d/yyyy"), QStringLiteral("M/d/yy"),
                                         QStringLiteral("yyyy-M-d"), QStringLiteral("M-d-yyyy")};
    static const QStringList timeFormats{QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"),
                                         QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP")};
    const QString datePart = text.section(QLatin1Char(' '), 0, 0);
    const QString timePart = text.section(QLatin1Char(' '), 1);
    QDate date;
    for (const QString& f : dateFormats) {
        date = QDate::fromString(datePart, f);
        // Two-digit years are 1930 to 2029, as Jet reads them.
        if (date.isValid() && f.endsWith(QLatin1String("/yy")) && date.year() < 1930)
            date = date.addYears(100);
        if (date.isValid())
            break;
    }
    QTime time(0, 0);
    QString timeText = date.isValid() ? timePart : text;
    if (!date.isValid())
        date = QDate(1899, 12, 30);
    if (!timeText.isEmpty()) {
        time = QTime();
        for (const QString& f : timeFormats) {
            time = QTime::fromString(timeText, f);
            if (time.isValid())
                break;
        }
    }
    if (!time.isValid())
        throw Untranslatable(QStringLiteral("date literal #%1#").arg(content));
    return textLiteral(QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// A Jet Like pattern as a SQLite LIKE pattern: * any text, ? one character,
// [c] the character c itself. Digit (#) and character-list patterns have no
// LIKE form.
QString likePattern(const QString& pattern)
{
    QString result;
    bool escaped = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('*')) {
            result += QLatin1Char('%');
        } else if (c == QLatin1Char('?')) {
            result += QLatin1Char('_');
        } else if (c == QLatin1Char('#')) {
            throw Untranslatable(QStringLiteral("digit wildcard # in Like \"%1\"").arg(pattern));
        } else if (c == QLatin1Char('[')) {
            if (i + 2 < pattern.size() && pattern[i + 2] == QLatin1Char(']') && pattern[i + 1] != QLatin1Char('!')) {
                const QChar literal = pattern[i + 1];
                if (literal == QLatin1Char('%') || literal == QLatin1Char('_') || literal == QLatin1Char('\\')) {
                    result += QLatin1Char('\\');
                    escaped = true;
                }
                result += literal;
                i += 2;
            } else {
                throw Untranslatable(QStringLiteral("character list [..] in Like \"%1\"").arg(pattern));
            }
        } else {
            if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
                result += QLatin1Char('\\');
                escaped = true;
            }
            result += c;
        }
    }
    return textLiteral(result) + (escaped ? QStringLiteral(" ESCAPE '\\'") : QString());
}

// Words that mean the same in both dialects.
bool isKeyword(const QString& word)
{
    static const QStringList keywords{
        QStringLiteral("and"),    QStringLiteral("or"),      QStringLiteral("not"),      QStringLiteral("is"),
        QStringLiteral("null"),   QStringLiteral("between"), QStringLiteral("in"),       QStringLiteral("exists"),
        QStringLiteral("select"), QStringLiteral("from"),    QStringLiteral("where"),    QStringLiteral("group"),
        QStringLiteral("by"),     QStringLiteral("order"),   QStringLiteral("having"),   QStringLiteral("as"),
        QStringLiteral("asc"),    QStringLiteral("desc"),    QStringLiteral("distinct"), QStringLiteral("all")};
    return keywords.contains(word, Qt::CaseInsensitive);
}

// The words of a SELECT statement's clauses, beyond those of expressions.
bool isClauseWord(const QString& word)
{
    static const QStringList words{
        QStringLiteral("select"),      QStringLiteral("from"),  QStringLiteral("where"),  QStringLiteral("group"),
        QStringLiteral("by"),          QStringLiteral("order"), QStringLiteral("having"), QStringLiteral("join"),
        QStringLiteral("inner"),       QStringLiteral("outer"), QStringLiteral("on"),     QStringLiteral("union"),
        QStringLiteral("distinctrow"), QStringLiteral("top"),   QStringLiteral("asc"),    QStringLiteral("desc")};
    return words.contains(word, Qt::CaseInsensitive);
}

bool isSymbol(const Token& t, const char* text)
{
    return t.kind == Token::Symbol && t.text == QLatin1String(text);
}

// Where an operand of & ends: & binds tighter than comparisons and the
// logical operators, looser than arithmetic.
bool endsConcatenationOperand(const Token& t)
{
    static const QStringList symbols{QStringLiteral(","),  QStringLiteral("&"), QStringLiteral("="),
                                     QStringLiteral("<"),  QStringLiteral(">"), QStringLiteral("<="),
                                     QStringLiteral(">="), QStringLiteral("<>")};
    static const QStringList words{QStringLiteral("and"),     QStringLiteral("or"),  QStringLiteral("not"),
                                   QStringLiteral("like"),    QStringLiteral("is"),  QStringLiteral("in"),
                                   QStringLiteral("between"), QStringLiteral("xor"), QStringLiteral("eqv"),
                                   QStringLiteral("imp"),     QStringLiteral("as")};
    return (t.kind == Token::Symbol && symbols.contains(t.text)) ||
           (t.kind == Token::Word && (words.contains(t.text, Qt::CaseInsensitive) || isClauseWord(t.text)));
}

// The first (step -1) or last (step +1) token of the operand next to the &
// at `at`.
qsizetype operandEnd(const QList<Token>& tokens, qsizetype at, int step)
{
    int depth = 0;
    qsizetype i = at + step;
    qsizetype last = at;
    for (; i >= 0 && i < tokens.size(); i += step) {
        const Token& t = tokens[i];
        const bool opens = isSymbol(t, step > 0 ? "(" : ")");
        const bool closes = isSymbol(t, step > 0 ? ")" : "(");
        if (depth == 0 && (closes || endsConcatenationOperand(t)))
            break;
        depth += opens ? 1 : closes ? -1 : 0;
        if (t.kind != Token::Space)
            last = i;
    }
    return last;
}

// Jet's & treats a null operand as empty text, where SQLite's || gives null:
// every operand of & is wrapped in ifnull(..., '').
void wrapConcatenationOperands(QList<Token>& tokens)
{
    QList<QPair<qsizetype, qsizetype>> operands;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!isSymbol(tokens[i], "&"))
            continue;
        const qsizetype first = operandEnd(tokens, i, -1);
        const qsizetype last = operandEnd(tokens, i, +1);
        if (first == i || last == i)
            throw Untranslatable(QStringLiteral("& without an operand"));
        qsizetype leftEnd = i - 1, rightStart = i + 1;
        while (tokens[leftEnd].kind == Token::Space)
            --leftEnd;
        while (tokens[rightStart].kind == Token::Space)
            ++rightStart;
        if (operands.isEmpty() || operands.last().first != first)
            operands.append({first, leftEnd});
        operands.append({rightStart, last});
    }
    // Operands may nest (an & inside a call that is itself an operand), so
    // count the wrappers that open before and close after each token.
    QHash<qsizetype, int> opening, closing;
    for (const auto& o : operands) {
        ++opening[o.first];
        ++closing[o.second];
    }
    QList<Token> wrapped;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        for (int n = opening.value(i); n > 0; --n)
            wrapped.append({Token::Raw, QStringLiteral("ifnull(")});
        wrapped.append(tokens[i]);
        for (int n = closing.value(i); n > 0; --n)
            wrapped.append({Token::Raw, QStringLiteral(", '')")});
    }
    tokens = wrapped;
}

class Translator {
public:
    Translator(const QList<Token>& tokens, const QStringList& parameters, const QString& aggregateCondition)
        : tokens_(tokens), parameters_(parameters), aggregateCondition_(aggregateCondition)
    {
    }

    QString run()
    {
        QString out;
        qsizetype i = 0;
        while (i < tokens_.size())
            appendToken(out, next(i));
        return out;
    }

private:
    QString name(const QString& identifier) const
    {
        for (qsizetype p = 0; p < parameters_.size(); ++p) {
            if (parameters_[p].compare(identifier, Qt::CaseInsensitive) == 0)
                return QLatin1Char('?') + QString::number(p + 1);
        }
        return quoteIdentifier(identifier);
    }

    // The nearest token before (step -1) or after (step +1) `at` that is
    // not a space, or null.
    const Token* neighbour(qsizetype at, int step) const
    {
        for (qsizetype j = at + step; j >= 0 && j < tokens_.size(); j += step) {
            if (tokens_[j].kind != Token::Space)
                return &tokens_[j];
        }
        return nullptr;
    }

    // Whether the binary + at `at` has a text literal on either side that
    // is not a number ([n] + "1" adds, in Jet as in SQLite).
    bool joinsText(qsizetype at) const
    {
        const auto isText = [](const Token* t) {
            if (!t || t->kind != Token::Text)
                return false;
            bool number = false;
            t->text.trimmed().toDouble(&number);
            return !number;
        };
        const Token* left = neighbour(at, -1);
        const bool binary = left && (left->kind != Token::Symbol || left->text == QLatin1String(")"));
        return binary && (isText(left) || isText(neighbour(at, +1)));
    }

    bool followedByParenthesis(qsizetype i) const
    {
        qsizetype j = i + 1;
        while (j < tokens_.size() && tokens_[j].kind == Token::Space)
            ++j;
        return j < tokens_.size() && tokens_[j].kind == Token::Symbol && tokens_[j].text == QLatin1String("(");
    }

    // The translated arguments of the call whose name is at `i`; moves `i`
    // past the closing parenthesis.
    QStringList arguments(qsizetype& i)
    {
        while (tokens_[i].text != QLatin1String("("))
            ++i;
        ++i;
        QStringList args;
        QString current;
        int depth = 0;
        while (i < tokens_.size()) {
            const Token& t = tokens_[i];
            if (t.kind == Token::Symbol && depth == 0 &&
                (t.text == QLatin1String(")") || t.text == QLatin1String(","))) {
                ++i;
                if (!current.trimmed().isEmpty() || t.text == QLatin1String(","))
                    args.append(current.trimmed());
                if (t.text == QLatin1String(")"))
                    return args;
                current.clear();
                continue;
            }
            if (t.kind == Token::Symbol && t.text == QLatin1String("("))
                ++depth;
            if (t.kind == Token::Symbol && t.text == QLatin1String(")"))
                --depth;
            appendToken(current, next(i));
        }
        throw Untranslatable(QStringLiteral("unbalanced parentheses"));
    }

    QString call(const QString& function, qsizetype& i)
    {
        static const QHash<QString, QString> renamed{
            {QStringLiteral("sum"), QStringLiteral("sum")},     {QStringLiteral("count"), QStringLiteral("count")},
            {QStringLiteral("avg"), QStringLiteral("avg")},     {QStringLiteral("min"), QStringLiteral("min")},
            {QStringLiteral("max"), QStringLiteral("max")},     {QStringLiteral("abs"), QStringLiteral("abs")},
            {QStringLiteral("ucase"), QStringLiteral("upper")}, {QStringLiteral("lcase"), QStringLiteral("lower")},
            {QStringLiteral("len"), QStringLiteral("length")},  {QStringLiteral("trim"), QStringLiteral("trim")},
            {QStringLiteral("ltrim"), QStringLiteral("ltrim")}, {QStringLiteral("rtrim"), QStringLiteral("rtrim")},
            {QStringLiteral("mid"), QStringLiteral("substr")},
        };
        const QString key = function.toLower();
        QStringList args = arguments(i);
        static const QStringList aggregates{QStringLiteral("sum"), QStringLiteral("count"), QStringLiteral("avg"),
                                            QStringLiteral("min"), QStringLiteral("max")};
        if (!aggregateCondition_.isEmpty() && aggregates.contains(key) && args.size() == 1)
            args[0] = QStringLiteral("CASE WHEN %1 THEN %2 END")
                          .arg(aggregateCondition_, args[0] == QLatin1String("*") ? QStringLiteral("1") : args[0]);
        const auto bad = [&] { return Untranslatable(QStringLiteral("function %1()").arg(function)); };
        if (key == QLatin1String("iif")) {
            if (args.size() != 3)
                throw bad();
            return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(args[0], args[1], args[2]);
        }
        if (key == QLatin1String("nz")) {
            // Without a value for null, a query's Nz gives empty text.
            if (args.size() != 1 && args.size() != 2)
                throw bad();
            return QStringLiteral("ifnull(%1, %2)").arg(args[0], args.size() == 2 ? args[1] : QStringLiteral("''"));
        }
        // Calls that are one SQLite expression of their arguments, by
        // name and number of arguments.
        static const QHash<QString, QPair<int, QString>> forms{
            {QStringLiteral("left"), {2, QStringLiteral("substr(%1, 1, %2)")}},
            // substr(s, -n) is the last n letters, but all of s for 0.
            {QStringLiteral("right"),
             {2, QStringLiteral("CASE WHEN %2 > 0 THEN substr(%1, -(%2)) ELSE substr(%1, 1, 0) END")}},
            {QStringLiteral("isnull"), {1, QStringLiteral("(%1 IS NULL)")}},
            // Queries compare text without regard to case.
            {QStringLiteral("instr"), {2, QStringLiteral("instr(lower(%1), lower(%2))")}},
            {QStringLiteral("year"), {1, QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)")}},
            {QStringLiteral("month"), {1, QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)")}},
            {QStringLiteral("day"), {1, QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)")}},
            {QStringLiteral("hour"), {1, QStringLiteral("CAST(strftime('%H', %1) AS INTEGER)")}},
            {QStringLiteral("minute"), {1, QStringLiteral("CAST(strftime('%M', %1) AS INTEGER)")}},
            {QStringLiteral("second"), {1, QStringLiteral("CAST(strftime('%S', %1) AS INTEGER)")}},
            // 1 for Sunday.
            {QStringLiteral("weekday"), {1, QStringLiteral("(CAST(strftime('%w', %1) AS INTEGER) + 1)")}},
            // Dates and times in the form the converted tables hold them.
            {QStringLiteral("date"), {0, QStringLiteral("(date('now', 'localtime') || ' 00:00:00')")}},
            {QStringLiteral("now"), {0, QStringLiteral("datetime('now', 'localtime')")}},
            {QStringLiteral("time"), {0, QStringLiteral("('1899-12-30 ' || time('now', 'localtime'))")}},
        };
        if (const auto form = forms.constFind(key); form != forms.constEnd() && args.size() == form->first) {
            // All at once: an argument's own text may hold "%2".
            switch (args.size()) {
            case 0: return form->second;
            case 1: return form->second.arg(args[0]);
            default: return form->second.arg(args[0], args[1]);
            }
        }
        // The rest of Jet's functions, as every connection of the library
        // has them.
        static const QStringList jetFunctions{
            QStringLiteral("switch"),      QStringLiteral("choose"),     QStringLiteral("format"),
            QStringLiteral("ccur"),        QStringLiteral("cdbl"),       QStringLiteral("csng"),
            QStringLiteral("cint"),        QStringLiteral("clng"),       QStringLiteral("cstr"),
            QStringLiteral("cdate"),       QStringLiteral("cbool"),      QStringLiteral("val"),
            QStringLiteral("int"),         QStringLiteral("fix"),        QStringLiteral("round"),
            QStringLiteral("sgn"),         QStringLiteral("instrrev"),   QStringLiteral("space"),
            QStringLiteral("string"),      QStringLiteral("replace"),    QStringLiteral("strcomp"),
            QStringLiteral("dateserial"),  QStringLiteral("timeserial"), QStringLiteral("dateadd"),
            QStringLiteral("datediff"),    QStringLiteral("datepart"),   QStringLiteral("monthname"),
            QStringLiteral("weekdayname"), QStringLiteral("isnumeric"),  QStringLiteral("isdate")};
        const auto it = renamed.constFind(key);
        if (it != renamed.constEnd())
            return *it + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
        // Calls with another number of arguments than the forms above know.
        static const QStringList alsoJet{QStringLiteral("instr"), QStringLiteral("weekday")};
        if (jetFunctions.contains(key) || alsoJet.contains(key))
            return QStringLiteral("jet_") + key + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
        throw bad();
    }

    // The pattern of a Like: LIKE where SQLite's patterns say the same, else
    // a regular expression made of the Jet pattern when the statement runs
    // (digits #, character lists [a-c] and [!x], a pattern read from a column
    // or a parameter).
    QString likeOperand(qsizetype& i)
    {
        while (i < tokens_.size() && tokens_[i].kind == Token::Space)
            ++i;
        if (i >= tokens_.size())
            throw Untranslatable(QStringLiteral("Like without a pattern"));
        if (tokens_[i].kind == Token::Text) {
            try {
                const QString like = likePattern(tokens_[i].text);
                ++i;
                return QStringLiteral("LIKE ") + like;
            } catch (const Untranslatable&) {
                return QStringLiteral("REGEXP jet_likepattern(") + textLiteral(tokens_[i++].text) + QLatin1Char(')');
            }
        }
        return QStringLiteral("REGEXP jet_likepattern(") + next(i) + QLatin1Char(')');
    }

    QString next(qsizetype& i)
    {
        const Token& t = tokens_[i];
        switch (t.kind) {
        case Token::Space:
        case Token::Number:
        case Token::Raw: ++i; return t.text;
        case Token::Text: ++i; return textLiteral(t.text);
        case Token::Date: ++i; return dateLiteral(t.text);
        case Token::Name: ++i; return name(t.text);
        case Token::Reference:
            ++i;
            if (!parameters_.contains(t.text, Qt::CaseInsensitive))
                throw Untranslatable(QStringLiteral("form or object reference with !"));
            return name(t.text);
        case Token::Word: {
            const QString lower = t.text.toLower();
            if (followedByParenthesis(i) && !isKeyword(lower) && !isClauseWord(lower))
                return call(t.text, i);
            ++i;
            if (lower == QLatin1String("true"))
                return QStringLiteral("1");
            if (lower == QLatin1String("false"))
                return QStringLiteral("0");
            if (lower == QLatin1String("mod"))
                return QStringLiteral("%");
            if (lower == QLatin1String("like"))
                return likeOperand(i);
            if (lower == QLatin1String("distinctrow"))
                return QStringLiteral("DISTINCT");
            if (lower == QLatin1String("top"))
                throw Untranslatable(QStringLiteral("TOP in a subquery"));
            if (lower == QLatin1String("right"))
                throw Untranslatable(QStringLiteral("RIGHT JOIN in a subquery"));
            if (isClauseWord(lower) || lower == QLatin1String("left"))
                return t.text.toUpper();
            static const QStringList unsupported{QStringLiteral("xor"), QStringLiteral("eqv"), QStringLiteral("imp"),
                                                 QStringLiteral("alike")};
            if (unsupported.contains(lower))
                throw Untranslatable(QStringLiteral("operator %1").arg(t.text));
            if (isKeyword(lower))
                return t.text.toUpper();
            return name(t.text);
        }
        case Token::Symbol: ++i; break;
        }
        if (t.text == QLatin1String("&"))
            return QStringLiteral("||");
        // Jet's + joins text (null when either side is null, as ||); in
        // SQLite it would add the texts as numbers.
        if (t.text == QLatin1String("+") && joinsText(i - 1))
            return QStringLiteral("||");
        // Jet's / always divides as doubles; SQLite's truncates two
        // integers. * and / share one level and group from the left, so
        // "a / b" as "a *1.0/ b" divides the same operands.
        if (t.text == QLatin1String("/"))
            return QStringLiteral("*1.0/");
        if (t.text == QLatin1String("!"))
            throw Untranslatable(QStringLiteral("form or object reference with !"));
        if (t.text == QLatin1String("\\"))
            throw Untranslatable(QStringLiteral("integer division \\"));
        if (t.text == QLatin1String("^"))
            throw Untranslatable(QStringLiteral("power operator ^"));
        static const QStringList passed{
            QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),  QStringLiteral("/"),  QStringLiteral("="),
            QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
            QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","),  QStringLiteral(".")};
        if (!passed.contains(t.text))
            throw Untranslatable(QStringLiteral("symbol %1").arg(t.text));
        return t.text;
    }

    const QList<Token>& tokens_;
    const QStringList& parameters_;
    const QString& aggregateCondition_;
};

} // namespace

ColumnReferences columnReferences(const QString& expression, const QStringList& parameters)
{
    static const QStringList operators{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("mod"),
                                       QStringLiteral("like")};
    const QList<Token> tokens = tokenize(expression);
    QList<qsizetype> solid; // the tokens that are not spaces
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Space)
            solid.append(i);
    }
    const auto at = [&](qsizetype k) -> const Token* {
        return k >= 0 && k < solid.size() ? &tokens[solid[k]] : nullptr;
    };
    ColumnReferences result;
    for (qsizetype k = 0; k < solid.size(); ++k) {
        const Token& t = *at(k);
        if (t.kind == Token::Word && (isKeyword(t.text) || operators.contains(t.text, Qt::CaseInsensitive)))
            continue;
        if (t.kind != Token::Name && t.kind != Token::Word)
            continue;
        const Token* after = at(k + 1);
        if (after && isSymbol(*after, "(")) // a function
            continue;
        if (after && isSymbol(*after, ".")) {
            if (!result.tables.contains(t.text, Qt::CaseInsensitive))
                result.tables.append(t.text);
            k += 2; // the dot and the column
        } else if (!parameters.contains(t.text, Qt::CaseInsensitive)) {
            result.unqualified = true;
        }
    }
    return result;
}

QStringList objectReferences(const QString& expression)
{
    QStringList references;
    for (const Token& t : tokenize(expression)) {
        if (t.kind == Token::Reference && !references.contains(t.text, Qt::CaseInsensitive))
            references.append(t.text);
    }
    return references;
}

QString sqlLiteral(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QString::number(value.toLongLong());
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    return textLiteral(value.toString());
}

QString translateStatement(const QString& statement, const QStringList& parameters)
{
    QString text = statement.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    return translateExpression(text, parameters);
}

QString translateExpression(const QString& expression, const QStringList& parameters, const QString& aggregateCondition)
{
    QList<Token> tokens = tokenize(expression);
    wrapConcatenationOperands(tokens);
    return Translator(tokens, parameters, aggregateCondition).run().trimmed();
}

} // namespace kiv::jet
