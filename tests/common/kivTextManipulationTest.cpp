/*
 * Checks the measuring, shortening and wrapping of text against real font metrics. A
 * MeasureContext gets its font from SelectMeasureFont, and the fitting functions then work to a
 * pixel width that is usually computed from the same font through widthOf. Some tests compare with
 * literals; others sweep the widths from zero upwards and compare with a slow reference or with
 * rules about where a text may be cut. The literal pixel results depend on Arial resolving to
 * Liberation Sans, which the first test checks.
 */
#include "common/kivTextManipulation.h"
#include "platform/KivError.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

using namespace kiv;

namespace {

// A failed selection is recorded with EXPECT because gtest's fatal assertions need a function that
// returns void. The test then goes on with the context as it stands.
MeasureContext arial(qint32 points = 10, bool bold = false)
{
    MeasureContext context;
    EXPECT_TRUE(SelectMeasureFont(QStringLiteral("Arial"), points, bold, false, context));
    return context;
}

// Uses the metrics of the font alone, without a paint device, which suits contexts that leave the
// device unset, as those from arial() do.
int widthOf(const MeasureContext& c, const QString& text)
{
    return QFontMetrics(c.font).horizontalAdvance(text);
}

TEST(Fonts, ArialIsLiberationSans)
{
    QFont font(QStringLiteral("Arial"));
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    font.setPointSize(10);
    font.setBold(true);
    // A literal width ties the test to the bold face and to the resolution that turns points into
    // pixels; a substitute font with other advances shows up here.
    EXPECT_EQ(QFontMetrics(font).horizontalAdvance(QStringLiteral("Hello World")), 72);
}

TEST(SelectMeasureFont, HeightFollowsTheDeviceResolution)
{
    EXPECT_EQ(arial(10).font.pixelSize(), 13); // 10 * 96 / 72 = 13.33
    // 9 * 96 / 72 is exactly 12, so this case involves no rounding.
    EXPECT_EQ(arial(9).font.pixelSize(), 12);
    QImage printerLike(10, 10, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre: 600 / 0.0254 is rounded to 23622, which is
    // 599.999 dpi and still gives 83 pixels. The vertical value is enough because the font size is
    // a height.
    printerLike.setDotsPerMeterY(qRound(600 / 0.0254));
    MeasureContext onPrinter;
    onPrinter.device = &printerLike;
    SelectMeasureFont(QStringLiteral("Arial"), 10, true, true, onPrinter);
    EXPECT_EQ(onPrinter.font.pixelSize(), 83); // 10 * 600 / 72 = 83.3
    EXPECT_TRUE(onPrinter.font.bold());
    EXPECT_TRUE(onPrinter.font.italic());
}

TEST(SelectMeasureFont, FaceNameLongerThanTheRecordRaises)
{
    MeasureContext context;
    // The pair of 31 and 32 characters marks the limit. No font of this name needs to exist; the
    // length alone decides whether the call raises.
    EXPECT_NO_THROW(SelectMeasureFont(QString(31, QLatin1Char('a')), 10, false, false, context));
    try {
        SelectMeasureFont(QString(32, QLatin1Char('a')), 10, false, false, context);
        // Without this, a call that raises nothing would let the test pass, as the check in the
        // handler would not run.
        FAIL();
    } catch (const KivError& e) {
        EXPECT_EQ(e.number(), ErrSubscriptOutOfRange);
    }
}

TEST(FitTextToWidth, ShortensWithSuffix)
{
    const MeasureContext c = arial();
    const QString text = QStringLiteral("Manchester Rovers Reserves");
    EXPECT_EQ(FitTextToWidth(c, text, 1000, QStringLiteral("..."), true), text) << "fits: unchanged, no suffix";
    // The width is exactly that of the expected result, so the test also shows that the limit is
    // inclusive.
    const int width = widthOf(c, QStringLiteral("Manchester Rovers..."));
    const QString cut = FitTextToWidth(c, text, width, QStringLiteral("..."), false);
    EXPECT_EQ(cut, QStringLiteral("Manchester Rovers..."));
    EXPECT_LE(widthOf(c, cut), width);
    // Cut just after a space: trimmed, the suffix follows the word directly.
    const int spaced = widthOf(c, QStringLiteral("Manchester ..."));
    // Eleven characters, "Manchester" and its space, are the longest cut that fits here. The same
    // width then gives two results, as trimming drops the space before the suffix is added.
    EXPECT_EQ(FitTextToWidth(c, text, spaced, QStringLiteral("..."), true), QStringLiteral("Manchester..."));
    EXPECT_EQ(FitTextToWidth(c, text, spaced, QStringLiteral("..."), false), QStringLiteral("Manchester ..."));
    EXPECT_EQ(FitTextToWidth(c, QStringLiteral("W"), 1, QStringLiteral("..."), true), QStringLiteral("W"))
        << "one character is never shortened";
    EXPECT_EQ(FitTextToWidth(c, text, 2, QStringLiteral("..."), true), text) << "nothing fits: the text as given";
}

TEST(AbbreviateText, MeasuresOnTheScreen)
{
    const MeasureContext c = arial(10, true);
    // The context must have the same face, size and weight as the arguments passed to
    // AbbreviateText, or the width would not match the font it measures with.
    const int width = widthOf(c, QStringLiteral("Hello..."));
    EXPECT_EQ(AbbreviateText(QStringLiteral("Hello World"), width, QStringLiteral("Arial"), 10, true, false,
                             QStringLiteral("..."), true),
              QStringLiteral("Hello..."));
}

TEST(CountFittingChars, CountsLeadingCharacters)
{
    const MeasureContext c = arial();
    EXPECT_EQ(CountFittingChars(c, QString(), 100), 0);
    // A prefix that is exactly as wide as the limit counts as fitting.
    EXPECT_EQ(CountFittingChars(c, QStringLiteral("abcdef"), widthOf(c, QStringLiteral("abc"))), 3);
    EXPECT_EQ(CountFittingChars(c, QStringLiteral("abcdef"), 10000), 6);
    EXPECT_EQ(CountFittingChars(c, QStringLiteral("abcdef"), 0), 0);
}

TEST(WrapTextToWidth, BreaksAtLineFeedsSpacesAndWidth)
{
    // A monospaced font makes "n characters wide" exact.
    MeasureContext c;
    SelectMeasureFont(QStringLiteral("Liberation Mono"), 10, false, false, c);
    const int charWidth = widthOf(c, QStringLiteral("x"));
    struct Case {
        QString text;
        int chars;
        QStringList expected;
    };
    // For "abcd efgh" at 6 characters, "abcd e" would fit, but the line goes back to the space,
    // which is dropped. A word longer than the line is cut at the width instead. A leading line
    // feed gives an empty first line, while a trailing one adds no line.
    const Case cases[] = {
        {"abcd efgh", 6, {"abcd", "efgh"}},
        {"abcdefghijklmnopqrst", 8, {"abcdefgh", "ijklmnop", "qrst"}},
        {"\nfirst", 20, {"", "first"}},
        {"ends\n", 20, {"ends"}},
        {"a b c", 20, {"a b c"}},
        {"one\ntwo three", 7, {"one", "two", "three"}},
        {"xyz", 0, {"x", "y", "z"}}, // too narrow for one character: one per line
        {"", 20, {""}},              // an empty text is one empty line
    };
    for (const Case& k : cases) {
        // The list starts with an entry to show that wrapping appends to it and does not clear it.
        QStringList lines{QStringLiteral("kept")};
        WrapTextToWidth(c, k.text, k.chars * charWidth, lines);
        EXPECT_EQ(lines, QStringList{QStringLiteral("kept")} + k.expected) << qPrintable(k.text);
    }
}

// A character may take two code units (outside the basic plane) or carry
// combining marks; no line and no shortened text may end inside one, at any
// width.
TEST(TextFitting, NeverSplitsACharacter)
{
    const MeasureContext c = arial();
    const QString text = QStringLiteral("a\U0001F600\U0001F600 e\u0301e\u0301\u0308 \U0001D11E\U0001D11Eb");
    // Looks at both ends of a part: a low surrogate or a mark in front, or a high surrogate at the
    // back, means that a character was divided.
    auto whole = [](const QString& part) {
        return !part.isEmpty() && !part.front().isLowSurrogate() && !part.front().isMark() &&
               !part.back().isHighSurrogate();
    };
    for (int width = 0; width <= widthOf(c, text); ++width) {
        const QString fitted = FitTextToWidth(c, text, width, QStringLiteral("..."), false);
        if (fitted != text) {
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
            // Taking off the three units of the suffix gives the position of the cut in the text.
            // This works because trimming is off, so the kept part is an unchanged prefix.
            characters.setPosition(fitted.size() - 3);
            EXPECT_TRUE(characters.isAtBoundary()) << width;
        }
        QStringList lines;
        WrapTextToWidth(c, text, width, lines);
        // Spaces are left out of the comparison since a line break consumes the space it falls on.
        // Everything else must survive in order.
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' '))) << width;
        for (const QString& line : lines)
            EXPECT_TRUE(line.isEmpty() || whole(line)) << width << qPrintable(line);
    }
}

// FitTextToWidth as it is defined: every cut from the longest down, the
// first whose candidate fits.
QString fitByEveryCut(const MeasureContext& c, const QString& text, int width, const QString& suffix, bool trim)
{
    if (text.size() < 2 || widthOf(c, text) <= width)
        return text;
    // Cuts by code unit, so it can serve as a reference only for texts whose characters take one
    // unit, like those of the test below.
    for (qsizetype n = text.size() - 1; n >= 1; --n) {
        QString candidate = text.left(n);
        // Trimming comes before the suffix and the measuring, so a cut that is too wide with its
        // spaces may fit without them.
        while (trim && candidate.endsWith(QLatin1Char(' ')))
            candidate.chop(1);
        candidate += suffix;
        if (widthOf(c, candidate) <= width)
            return candidate;
    }
    return text;
}

TEST(TextFitting, ResultsAreThoseOfTryingEveryLength)
{
    const MeasureContext c = arial();
    // Runs of spaces make several cuts equal once trimmed: the first two, three or four characters
    // of the second text all become "a...".
    const QString texts[] = {QStringLiteral("Manchester Rovers Reserves"), QStringLiteral("a   b    c  d"),
                             QStringLiteral("WWWW iiii WWWW iiii"), QStringLiteral("  leading and trailing  ")};
    for (const QString& text : texts) {
        // Going two pixels past the full width covers the change from shortened to unchanged text.
        for (int width = 0; width <= widthOf(c, text) + 2; ++width) {
            for (bool trim : {false, true}) {
                EXPECT_EQ(FitTextToWidth(c, text, width, QStringLiteral("..."), trim),
                          fitByEveryCut(c, text, width, QStringLiteral("..."), trim))
                    << qPrintable(text) << " at " << width << (trim ? " trimmed" : "");
            }
            qsizetype fitting = 0;
            while (fitting < text.size() && widthOf(c, text.left(fitting + 1)) <= width)
                ++fitting;
            EXPECT_EQ(CountFittingChars(c, text, width), fitting) << qPrintable(text) << " at " << width;
        }
    }
}

// Ten million characters give the same answers as their first hundred: the
// text beyond what fits is never measured (its width would overflow the
// font metrics).
TEST(TextFitting, HugeTextsGiveTheAnswerOfTheirStart)
{
    const MeasureContext c = arial(12);
    QString text;
    text.reserve(10485760);
    while (text.size() < 10485760)
        text += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    // The loop adds 26 characters at a time and ends at 10485774, so 14 are cut off again.
    text.truncate(10485760);
    EXPECT_EQ(CountFittingChars(c, text, 300), 38);
    // A hundred characters are well beyond the 38 that fit, so the end of this shorter text has no
    // influence on the cut.
    const QString start = text.left(100);
    EXPECT_EQ(CountFittingChars(c, start, 300), 38);
    const QString fitted = FitTextToWidth(c, text, 300, QStringLiteral("..."), true);
    EXPECT_EQ(fitted, FitTextToWidth(c, start, 300, QStringLiteral("..."), true));
    EXPECT_LE(widthOf(c, fitted), 300);
    QStringList lines;
    WrapTextToWidth(c, text.left(32000), 300, lines);
    // The text has no spaces or line feeds, so wrapping drops nothing and the joined lines must
    // equal the input exactly.
    EXPECT_EQ(lines.join(QString()), text.left(32000));
    EXPECT_EQ(lines.front().size(), 38);
}

} // namespace
