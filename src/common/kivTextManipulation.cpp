#include "common/kivTextManipulation.h"

#include "platform/KivError.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kiv {
namespace {

// The platform's font record holds 32 bytes of face name with its NUL.
constexpr int kMaxFaceBytes = 31;

// The measures of a context's font on its device: texts in whole pixels as
// they are drawn, shaped; single characters in fractions of a pixel, for
// guessing how many fit.
struct Metrics {
    // QFontMetrics wants a non-const device; it only reads its resolution.
    explicit Metrics(const MeasureContext& context)
        : shaped(context.device ? QFontMetrics(context.font, const_cast<QPaintDevice*>(context.device))
                                : QFontMetrics(context.font)),
          characters(context.device ? QFontMetricsF(context.font, const_cast<QPaintDevice*>(context.device))
                                    : QFontMetricsF(context.font))
    {
    }

    QFontMetrics shaped;
    QFontMetricsF characters;
};

int verticalDpi(const QPaintDevice* device)
{
    if (device)
        return device->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
}

// MulDiv: the product divided, rounded half away from zero.
int mulDiv(qint64 a, qint64 b, qint64 c)
{
    const qint64 product = a * b;
    const qint64 half = c / 2;
    return int(product >= 0 ? (product + half) / c : (product - half) / c);
}

int widthOf(const Metrics& metrics, QStringView text)
{
    return metrics.shaped.horizontalAdvance(text.toString());
}

// The longest length n in [0, limit] for which fitsAt(n) holds, where it
// holds for every length below one for which it holds (a prefix is never
// narrower than a shorter one). The probes start at `guess` and move away
// from it by doubling steps until they cross the answer, then the last step
// is halved: a good guess needs a handful of probes, a bad one a logarithmic
// number, and none is much longer than the larger of the guess and the
// answer, so the text far beyond them is never measured. (A prefix of
// millions of characters would not only cost time: its width overflows the
// font metrics' fixed-point arithmetic.)
qsizetype longestFitting(qsizetype limit, qsizetype guess, const std::function<bool(qsizetype)>& fitsAt)
{
    if (limit <= 0)
        return 0;
    qsizetype fitting = 0;
    qsizetype tooLong = limit + 1;
    const qsizetype first = std::clamp<qsizetype>(guess, 1, limit);
    if (fitsAt(first)) {
        fitting = first;
        for (qsizetype step = 1; fitting < limit; step *= 2) {
            const qsizetype probe = std::min(limit, fitting + step);
            if (!fitsAt(probe)) {
                tooLong = probe;
                break;
            }
            fitting = probe;
        }
    } else {
        tooLong = first;
        for (qsizetype step = 1; tooLong - step > 0; step *= 2) {
            const qsizetype probe = tooLong - step;
            if (fitsAt(probe)) {
                fitting = probe;
                break;
            }
            tooLong = probe;
        }
    }
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        if (fitsAt(middle))
            fitting = middle;
        else
            tooLong = middle;
    }
    return fitting;
}

// How many characters of `text` fill `maxWidth` when each is measured on
// its own: where the search for a fitting prefix starts. Shaping a text
// (kerning, ligatures) moves its width by a character or so, so the guess
// is nearly always within one or two of the answer, and single characters
// are measured from the font's cached advances, far more cheaply than a
// shaped prefix. The guess stops at kLongestGuess characters, so that a
// huge width never makes the first probe a huge prefix.
qsizetype fittingGuess(const Metrics& metrics, QStringView text, int maxWidth)
{
    constexpr qsizetype kLongestGuess = 4096;
    const qsizetype limit = std::min(text.size(), kLongestGuess);
    qsizetype count = 0;
    for (qreal width = 0; count < limit; ++count) {
        width += metrics.characters.horizontalAdvance(text[count]);
        if (width > maxWidth)
            break;
    }
    return count;
}

// Whether a width measured for a text fits: a negative one (the metrics'
// arithmetic overflowed) does not.
bool fitsIn(int width, int maxWidth)
{
    return width >= 0 && width <= maxWidth;
}

// Whether the first `n` code units of `text` end between two characters as a
// reader sees them: not inside a surrogate pair, not before a combining mark.
// Only the characters up to just past `n` are examined.
bool atCharacterBoundary(QStringView text, qsizetype n)
{
    if (n <= 0 || n >= text.size())
        return true;
    const QStringView around = text.left(std::min(text.size(), n + 2));
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, around.data(), around.size());
    characters.setPosition(n);
    return characters.isAtBoundary();
}

// The longest prefix length of at most `n` that ends between characters (0
// when there is none).
qsizetype characterStart(QStringView text, qsizetype n)
{
    while (n > 0 && !atCharacterBoundary(text, n))
        --n;
    return n;
}

int countFitting(const Metrics& metrics, QStringView text, int maxWidth)
{
    const qsizetype fitting = longestFitting(text.size(), fittingGuess(metrics, text, maxWidth), [&](qsizetype n) {
        return fitsIn(widthOf(metrics, text.left(n)), maxWidth);
    });
    return int(characterStart(text, fitting)); // never split a character in two
}

} // namespace

bool SelectMeasureFont(const QString& face, qint32 points, bool bold, bool italic, MeasureContext& context)
{
    if (face.toLocal8Bit().size() > kMaxFaceBytes)
        throw KivError::standard(ErrSubscriptOutOfRange);
    QFont font(face);
    const int height = std::abs(mulDiv(points, verticalDpi(context.device), 72));
    if (height > 0)
        font.setPixelSize(height);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    context.font = font;
    return true;
}

QString AbbreviateText(const QString& text, int maxWidth, const QString& face, qint32 points, bool bold, bool italic,
                       const QString& suffix, bool trim)
{
    MeasureContext context;
    if (!SelectMeasureFont(face, points, bold, italic, context))
        return text;
    return FitTextToWidth(context, text, maxWidth, suffix, trim);
}

QString FitTextToWidth(const MeasureContext& context, const QString& text, int maxWidth, const QString& suffix,
                       bool trim)
{
    const Metrics metrics(context);
    if (text.size() < 2 || countFitting(metrics, text, maxWidth) == text.size())
        return text;
    const auto candidate = [&](qsizetype n) {
        QStringView kept = QStringView(text).left(n);
        if (trim) {
            while (kept.endsWith(QLatin1Char(' ')))
                kept.chop(1);
        }
        return kept.toString() + suffix;
    };
    // The longest cut whose candidate fits, as trying every length from the
    // longest down would find it: a longer cut is never the narrower one.
    const int room = maxWidth - metrics.shaped.horizontalAdvance(suffix);
    const qsizetype cut =
        characterStart(text, longestFitting(text.size() - 1, fittingGuess(metrics, text, room), [&](qsizetype n) {
                           return n == 0 || fitsIn(widthOf(metrics, candidate(n)), maxWidth);
                       }));
    return cut >= 1 ? candidate(cut) : text;
}

int CountFittingChars(const MeasureContext& context, const QString& text, int maxWidth)
{
    if (text.isEmpty())
        return 0;
    return countFitting(Metrics(context), text, maxWidth);
}

void WrapTextToWidth(const MeasureContext& context, const QString& text, int maxWidth, QStringList& lines)
{
    const Metrics metrics(context);
    QStringView rest = text;
    do {
        const qsizetype total = rest.size();
        // A width too small for the first character still takes one, so
        // wrapping always ends.
        qsizetype fit = total > 0 ? countFitting(metrics, rest, maxWidth) : 0;
        if (fit == 0 && total > 0) {
            fit = 1;
            while (!atCharacterBoundary(rest, fit))
                ++fit;
        }
        qsizetype lineLength = fit;
        qsizetype consumed = fit;
        const qsizetype lineFeed = rest.left(fit).indexOf(QLatin1Char('\n'));
        if (lineFeed >= 0) {
            lineLength = lineFeed;
            consumed = lineFeed + 1;
        } else if (fit < total) {
            const qsizetype space = rest.left(fit).lastIndexOf(QLatin1Char(' '));
            if (space >= 0) {
                lineLength = space;
                consumed = space + 1;
            }
        }
        lines.append(rest.left(lineLength).toString());
        rest = rest.mid(consumed);
    } while (!rest.isEmpty());
}

} // namespace kiv
