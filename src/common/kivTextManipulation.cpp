#include "common/kivTextManipulation.h"

#include "platform/KivError.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <cmath>

namespace kiv {
namespace {

// The platform's font record holds 32 bytes of face name with its NUL.
constexpr int kMaxFaceBytes = 31;

QFontMetrics metricsOf(const MeasureContext& context)
{
    // QFontMetrics wants a non-const device; it only reads its resolution.
    return context.device ? QFontMetrics(context.font, const_cast<QPaintDevice*>(context.device))
                          : QFontMetrics(context.font);
}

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

bool fits(const QFontMetrics& metrics, const QString& text, int maxWidth)
{
    return metrics.horizontalAdvance(text) <= maxWidth;
}

// Whether the first `n` code units of `text` end between two characters as a
// reader sees them: not inside a surrogate pair, not before a combining mark.
bool atCharacterBoundary(QTextBoundaryFinder& characters, qsizetype n)
{
    characters.setPosition(n);
    return characters.isAtBoundary();
}

QTextBoundaryFinder characterFinder(const QString& text)
{
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text);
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
    const QFontMetrics metrics = metricsOf(context);
    if (text.size() < 2 || fits(metrics, text, maxWidth))
        return text;
    const auto shortened = [&](qsizetype length) {
        QString candidate = text.left(length);
        if (trim) {
            while (candidate.endsWith(QLatin1Char(' ')))
                candidate.chop(1);
        }
        return candidate + suffix;
    };
    // A longer prefix is never narrower, trailing spaces trimmed or not, so
    // the longest one that fits with the suffix is found by halving (0
    // standing for none), then moved back to a character boundary.
    qsizetype low = 0, high = text.size() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(metrics, shortened(mid), maxWidth))
            low = mid;
        else
            high = mid - 1;
    }
    QTextBoundaryFinder characters = characterFinder(text);
    while (low >= 1 && !atCharacterBoundary(characters, low))
        --low;
    return low >= 1 ? shortened(low) : text;
}

int CountFittingChars(const MeasureContext& context, const QString& text, int maxWidth)
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics = metricsOf(context);
    // The extent of a prefix grows with its length, so the longest prefix
    // that fits is found by a search between a length that fits (`low`; none
    // at all counts as fitting) and one beyond which none fits (`high`). It
    // starts where the whole text's average character width puts the end,
    // usually a few characters off, steps outwards from there in doubling
    // steps and then halves: a few measurements of a line, not one per
    // halving of the whole text.
    const qsizetype total = text.size();
    qsizetype low = 0, high = total;
    const int whole = metrics.horizontalAdvance(text);
    if (whole <= maxWidth) {
        low = total;
    } else if (whole > 0 && maxWidth > 0) {
        const qsizetype guess = qBound<qsizetype>(1, qsizetype(qint64(total) * maxWidth / whole), total - 1);
        if (fits(metrics, text.left(guess), maxWidth)) {
            low = guess;
            high = total - 1;
            for (qsizetype step = 1; low < high; step *= 2) {
                const qsizetype next = qMin(low + step, high);
                if (!fits(metrics, text.left(next), maxWidth)) {
                    high = next - 1;
                    break;
                }
                low = next;
            }
        } else {
            high = guess - 1;
            for (qsizetype step = 1; low < high; step *= 2) {
                const qsizetype next = qMax(high - step + 1, low + 1);
                if (fits(metrics, text.left(next), maxWidth)) {
                    low = next;
                    break;
                }
                high = next - 1;
            }
        }
    }
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(metrics, text.left(mid), maxWidth))
            low = mid;
        else
            high = mid - 1;
    }
    QTextBoundaryFinder characters = characterFinder(text);
    while (low > 0 && !atCharacterBoundary(characters, low))
        --low; // never split a character in two
    return int(low);
}

void WrapTextToWidth(const MeasureContext& context, const QString& text, int maxWidth, QStringList& lines)
{
    QString rest = text;
    do {
        const qsizetype total = rest.size();
        // A width too small for the first character still takes one, so
        // wrapping always ends.
        qsizetype fit = CountFittingChars(context, rest, maxWidth);
        if (fit == 0 && total > 0) {
            QTextBoundaryFinder characters = characterFinder(rest);
            fit = characters.toNextBoundary();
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
        lines.append(rest.left(lineLength));
        rest.remove(0, consumed);
    } while (!rest.isEmpty());
}

} // namespace kiv
