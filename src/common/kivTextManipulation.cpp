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
    QTextBoundaryFinder characters = characterFinder(text);
    for (qsizetype n = text.size() - 1; n >= 1; --n) {
        if (!atCharacterBoundary(characters, n))
            continue;
        QString candidate = text.left(n);
        if (trim) {
            while (candidate.endsWith(QLatin1Char(' ')))
                candidate.chop(1);
        }
        candidate += suffix;
        if (fits(metrics, candidate, maxWidth))
            return candidate;
    }
    return text;
}

int CountFittingChars(const MeasureContext& context, const QString& text, int maxWidth)
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics = metricsOf(context);
    // The extent of a prefix grows with its length, so the longest prefix
    // that fits is found by halving.
    qsizetype low = 0, high = text.size();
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
