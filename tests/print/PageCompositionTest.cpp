// The page of the print room composed on pictures and on a recording
// printer: pixels at known points for the background and the calendar
// grid, recorded positions and font sizes for the texts. Every position is
// in layout units on an area of 1800 x 2545 pixels (a scale of 1) unless a
// test says otherwise.
#include "print/PageComposition.h"

#include "platform/PainterDrawingContext.h"
#include "platform/fake/FakePrinters.h"
#include "print/PrintKind.h"
#include "support/ScopedLocale.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

const QColor kTopLeft(200, 0, 0);
const QColor kTopRight(0, 200, 0);
const QColor kBottomLeft(0, 0, 200);
const QColor kBottomRight(200, 200, 0);

// A picture of four coloured quarters, to tell how it was placed.
QImage quarters()
{
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 50, 50, kTopLeft);
    p.fillRect(50, 0, 50, 50, kTopRight);
    p.fillRect(0, 50, 50, 50, kBottomLeft);
    p.fillRect(50, 50, 50, 50, kBottomRight);
    return image;
}

PageContent pageOf(qint32 kind)
{
    PageContent page;
    page.kind = PrintKind::find(kind);
    page.firstMonth = QDate(2001, 1, 1);
    return page;
}

// The page composed on a white picture of `size` over the area.
QImage composed(const PageContent& page, QSize size, const PageArea& area, bool printing, bool reverse = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterDrawingContext surface(painter, size);
    DrawPageBackground(surface, area, page, printing, reverse);
    DrawPageText(surface, area, page, printing);
    return image;
}

const QSize kPage(1800, 2545);
const PageArea kWholePage{0, 0, 1800, 2545};

// Whether any pixel of the rectangle is darker than light grey.
bool inked(const QImage& image, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                return true;
        }
    }
    return false;
}

// The texts of a page as a recording printer receives them.
struct Recorded {
    std::shared_ptr<fake::FakePrintJobState> job;
    QList<fake::FakePrintJobState::Text> texts() const { return job->texts; }
    QStringList strings() const
    {
        QStringList all;
        for (const auto& text : job->texts)
            all.append(text.text);
        return all;
    }
};

Recorded recorded(const PageContent& page, const PageArea& area, bool printing)
{
    fake::FakePrinters printers;
    const auto job = printers.choosePrinter(nullptr, Printers::Portrait);
    DrawPageBackground(*job, area, page, printing, false);
    DrawPageText(*job, area, page, printing);
    return {printers.jobs.back()};
}

int cellHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}

TEST(PageBackgroundTest, StretchedOverTheAreaWhoseOriginIsInLayoutUnits)
{
    PageContent page = pageOf(6);
    page.background = quarters();
    // The preview's area: one pixel in from each edge of the box.
    const QImage preview = composed(page, {235, 332}, {1, 1, 233, 330}, false);
    EXPECT_EQ(preview.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(preview.pixelColor(1, 1), kTopLeft);
    EXPECT_EQ(preview.pixelColor(233, 1), kTopRight);
    EXPECT_EQ(preview.pixelColor(1, 330), kBottomLeft);
    EXPECT_EQ(preview.pixelColor(233, 330), kBottomRight);
    EXPECT_EQ(preview.pixelColor(234, 331), QColor(Qt::white));
}

TEST(PageBackgroundTest, APrintedGreetingCardHasThePictureTurnedInItsTopLeftQuarter)
{
    PageContent page = pageOf(5);
    page.background = quarters();
    const QImage card = composed(page, {400, 600}, {0, 0, 400, 600}, true);
    EXPECT_EQ(card.pixelColor(5, 5), kBottomRight);
    EXPECT_EQ(card.pixelColor(194, 5), kBottomLeft);
    EXPECT_EQ(card.pixelColor(5, 294), kTopRight);
    EXPECT_EQ(card.pixelColor(194, 294), kTopLeft);
    EXPECT_EQ(card.pixelColor(300, 100), QColor(Qt::white));
    EXPECT_EQ(card.pixelColor(100, 450), QColor(Qt::white));

    const QImage front = composed(page, {400, 600}, {0, 0, 400, 600}, false);
    EXPECT_EQ(front.pixelColor(5, 5), kTopLeft) << "the preview shows the whole picture upright";
    EXPECT_EQ(front.pixelColor(395, 595), kBottomRight);
}

TEST(PageBackgroundTest, AReversedTransferIsMirroredLeftToRight)
{
    PageContent page = pageOf(7);
    page.background = quarters();
    const QImage plain = composed(page, {400, 600}, {0, 0, 400, 600}, true);
    const QImage reversed = composed(page, {400, 600}, {0, 0, 400, 600}, true, true);
    EXPECT_EQ(plain.pixelColor(5, 5), kTopLeft);
    EXPECT_EQ(reversed.pixelColor(5, 5), kTopRight);
    EXPECT_EQ(reversed.pixelColor(394, 5), kTopLeft);
    EXPECT_EQ(reversed.pixelColor(5, 594), kBottomRight);
    EXPECT_EQ(reversed.pixelColor(0, 100), kTopRight) << "the whole area is covered";
    EXPECT_EQ(reversed.pixelColor(399, 100), kTopLeft);
}

TEST(ChooseTextColourTest, LightPreviewsGetBlackTextAndDarkOnesWhite)
{
    const auto filled = [](QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    const struct {
        QImage preview;
        QColor expected;
    } cases[] = {
        {filled({235, 332}, Qt::white), Qt::black},
        {filled({235, 332}, Qt::black), Qt::white},
        {filled({235, 332}, QColor(128, 0, 0)), Qt::black}, // red alone decides
        {filled({235, 332}, QColor(127, 255, 255)), Qt::white},
        {filled({332, 235}, QColor(20, 20, 20)), Qt::white},
        // The last sample lies outside a picture one pixel wide.
        {filled({1, 1}, Qt::black), Qt::black},
        {QImage(), Qt::black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseTextColour(c.preview), c.expected) << c.preview.width() << "x" << c.preview.height();

    // The samples lie on an 11th-part grid: a dark picture with light
    // stripes away from the grid stays dark.
    QImage striped = filled({110, 110}, Qt::black);
    for (int x = 0; x < 110; ++x) {
        if (x % 10 != 0)
            QPainter(&striped).fillRect(x, 0, 1, 110, Qt::white);
    }
    EXPECT_EQ(ChooseTextColour(striped), QColor(Qt::white));
}

TEST(MonthCalendarTest, January2001StartsInTheMondayColumn)
{
    const QImage page = composed(pageOf(3), kPage, kWholePage, false);
    // Portrait grid: (220, 1300), cells 200 x 150; days from row 2.
    const auto day = [](int column, int week) {
        return QRect(220 + (column - 1) * 200, 1300 + (week + 1) * 150, 90, 70);
    };
    EXPECT_TRUE(inked(page, {220, 1300, 600, 110})) << "the heading";
    EXPECT_TRUE(inked(page, {220, 1450, 150, 70})) << "Mon";
    EXPECT_TRUE(inked(page, day(1, 1))) << "the 1st, a Monday";
    EXPECT_TRUE(inked(page, day(7, 1))) << "the 7th";
    EXPECT_TRUE(inked(page, day(3, 5))) << "the 31st, a Wednesday";
    EXPECT_FALSE(inked(page, day(4, 5))) << "no 32nd";
    EXPECT_FALSE(inked(page, day(1, 6)));
}

TEST(MonthCalendarTest, February2004EndsInTheSundayColumn)
{
    PageContent february = pageOf(3);
    february.firstMonth = QDate(2004, 2, 1);
    const QImage page = composed(february, kPage, kWholePage, false);
    const auto day = [](int column, int week) {
        return QRect(220 + (column - 1) * 200, 1300 + (week + 1) * 150, 90, 70);
    };
    EXPECT_FALSE(inked(page, day(6, 1))) << "the month starts on a Sunday";
    EXPECT_TRUE(inked(page, day(7, 1)));
    EXPECT_TRUE(inked(page, day(7, 5))) << "the 29th, a Sunday";
    EXPECT_FALSE(inked(page, day(1, 6)));
}

TEST(MonthCalendarTest, TextsGoWhereTheGridSaysInTheTextColour)
{
    ScopedLocale british("en_GB");
    PageContent page = pageOf(4);
    page.firstMonth = QDate(2001, 9, 1);
    page.textColour = QColor(0x99, 0x66, 0x33);
    const Recorded landscape = recorded(page, kWholePage, false);
    const auto& texts = landscape.texts();
    ASSERT_EQ(texts.size(), 1 + 7 + 30);
    EXPECT_EQ(texts[0].text, QStringLiteral("September 2001"));
    EXPECT_EQ(texts[0].topLeft, QPoint(395, 1756));
    EXPECT_NEAR(cellHeight(texts[0].font), 53, 1) << "35 x 1.5, rounded to even";
    EXPECT_EQ(texts[1].text, QStringLiteral("Mon"));
    EXPECT_EQ(texts[1].topLeft, QPoint(395, 1856));
    EXPECT_EQ(texts[7].text, QStringLiteral("Sun"));
    EXPECT_EQ(texts[7].topLeft, QPoint(395 + 6 * 160, 1856));
    EXPECT_NEAR(cellHeight(texts[1].font), 35, 1);
    EXPECT_EQ(texts[8].text, QStringLiteral("1"));
    EXPECT_EQ(texts[8].topLeft, QPoint(395 + 5 * 160, 1956)) << "1 September 2001 was a Saturday";
    EXPECT_EQ(texts.back().text, QStringLiteral("30"));
    EXPECT_EQ(texts.back().topLeft, QPoint(395 + 6 * 160, 1756 + 6 * 100));
    for (const auto& text : texts) {
        EXPECT_EQ(text.colour, page.textColour);
        EXPECT_TRUE(text.font.bold());
    }
}

TEST(MonthCalendarTest, TheTwoDirectionsScaleApart)
{
    // Half as wide, as high: x and font sizes halve, y stays.
    const Recorded narrow = recorded(pageOf(3), {0, 0, 900, 2545}, false);
    const auto& first = narrow.texts().at(8);
    EXPECT_EQ(first.text, QStringLiteral("1"));
    EXPECT_EQ(first.topLeft, QPoint(110, 1600));
    EXPECT_NEAR(cellHeight(first.font), 40, 1);

    // The area's origin is added in layout units before scaling.
    const Recorded offset = recorded(pageOf(3), {10, 20, 900, 2545 * 2}, false);
    EXPECT_EQ(offset.texts().at(8).topLeft, QPoint(115, 3240));
}

TEST(YearCalendarTest, TwelveMonthsFromTheFirstRowByRow)
{
    ScopedLocale british("en_GB");
    PageContent page = pageOf(1);
    page.firstMonth = QDate(2005, 11, 1);
    QStringList headings;
    QList<QPoint> places;
    for (const auto& text : recorded(page, kWholePage, false).texts()) {
        if (text.text.contains(QLatin1Char(' '))) {
            headings.append(text.text);
            places.append(text.topLeft);
        }
    }
    ASSERT_EQ(headings.size(), 12);
    EXPECT_EQ(headings.first(), QStringLiteral("November 2005"));
    EXPECT_EQ(headings.at(2), QStringLiteral("January 2006"));
    EXPECT_EQ(headings.last(), QStringLiteral("October 2006"));
    EXPECT_EQ(places.at(0), QPoint(110, 70));
    EXPECT_EQ(places.at(1), QPoint(1110, 70));
    EXPECT_EQ(places.at(11), QPoint(1110, 70 + 5 * 406));

    page.kind = PrintKind::find(2);
    places.clear();
    for (const auto& text : recorded(page, kWholePage, false).texts()) {
        if (text.text.contains(QLatin1Char(' ')))
            places.append(text.topLeft);
    }
    ASSERT_EQ(places.size(), 12);
    EXPECT_EQ(places.at(2), QPoint(60 + 2 * 635, 125));
    EXPECT_EQ(places.at(3), QPoint(60, 125 + 580));
    EXPECT_EQ(places.at(11), QPoint(60 + 2 * 635, 125 + 3 * 580));
}

TEST(GreetingTest, TheMessageIsPrintedInsideTheCardOnly)
{
    PageContent page = pageOf(5);
    page.message = QStringLiteral("Happy birthday\r\nfrom all at the club");
    EXPECT_TRUE(recorded(page, kWholePage, false).texts().isEmpty()) << "the preview shows the card's front";

    const Recorded inside = recorded(page, kWholePage, true);
    ASSERT_EQ(inside.strings(),
              QStringList({QStringLiteral("Happy birthday"), QStringLiteral("from all at the club")}));
    for (int i = 0; i < 2; ++i) {
        const auto& line = inside.texts().at(i);
        EXPECT_EQ(line.topLeft.y(), 1300 + 125 * (i + 1));
        const int width = QFontMetrics(line.font).horizontalAdvance(line.text);
        EXPECT_NEAR(line.topLeft.x() + width / 2.0, 1350, 1) << "centred on the right half";
        EXPECT_NEAR(cellHeight(line.font), 90, 1);
    }
}

TEST(GreetingTest, LongLinesWrapAtTheCardsWidthEvenWithoutSpaces)
{
    PageContent page = pageOf(5);
    page.message = QString(60, QLatin1Char('W'));
    const Recorded inside = recorded(page, {0, 0, 900, 2545}, true);
    ASSERT_GT(inside.texts().size(), 1);
    QString joined;
    for (const auto& line : inside.texts()) {
        EXPECT_LE(QFontMetrics(line.font).horizontalAdvance(line.text), 425) << "850 units at half scale";
        joined += line.text;
    }
    EXPECT_EQ(joined, page.message) << "broken mid-word, nothing lost";
}

TEST(GreetingTest, OnAPrinterSizedPageTheLinesFitAndCentreAsOnTheScreen)
{
    // An A4 page at 1200 dpi: fonts of hundreds of pixels, measured in a
    // smaller size of the same face and scaled.
    const PageArea a4{0, 0, 9583, 13699};
    PageContent page = pageOf(5);
    page.message = QStringLiteral("From everyone at Ropewalk Park, with our best wishes for the season ahead");
    const Recorded inside = recorded(page, a4, true);
    ASSERT_GT(inside.texts().size(), 1);
    const double xScale = 9583 / 1800.0;
    for (const auto& line : inside.texts()) {
        EXPECT_GT(line.font.pixelSize(), 200);
        const int width = QFontMetrics(line.font).horizontalAdvance(line.text);
        EXPECT_LE(width, 850 * xScale * 1.005) << line.text.toStdString();
        EXPECT_NEAR(line.topLeft.x() + width / 2.0, 1350 * xScale, 0.005 * width) << line.text.toStdString();
    }
}

FixtureList fixtures(int count)
{
    FixtureList list{QStringLiteral("Fixtures 2005/06"), {}};
    for (int i = 0; i < count; ++i)
        list.rows.append({QStringLiteral("Sat %1").arg(i + 1), QVariant(), QStringLiteral("Opponent %1").arg(i + 1),
                          QStringLiteral("Home")});
    return list;
}

TEST(FixtureListPageTest, ThirtyFixturesFitAtTheFullLineHeight)
{
    PageContent page = pageOf(9);
    page.fixtures = fixtures(30);
    const Recorded list = recorded(page, kWholePage, false);
    const auto& texts = list.texts();
    ASSERT_EQ(texts.size(), 1 + 3 * 30);
    EXPECT_EQ(texts[0].topLeft.y(), 2) << "nearest((2545 - 77 x 33) / 2)";
    EXPECT_NEAR(cellHeight(texts[0].font), 105, 1);
    const int headingWidth = QFontMetrics(texts[0].font).horizontalAdvance(texts[0].text);
    EXPECT_NEAR(texts[0].topLeft.x() + headingWidth / 2.0, 900, 1);
    EXPECT_EQ(texts[1].topLeft, QPoint(200, 79 + 70));
    EXPECT_EQ(texts[1].text, QStringLiteral("Sat 1"));
    EXPECT_EQ(texts[2].topLeft, QPoint(550, 149));
    EXPECT_EQ(texts[2].text, QStringLiteral("Opponent 1"));
    EXPECT_EQ(texts[3].topLeft, QPoint(1250, 149));
    EXPECT_NEAR(cellHeight(texts[1].font), 70, 1);
    EXPECT_EQ(texts[4].topLeft.y(), 149 + 77);
}

TEST(FixtureListPageTest, ThirtyOneFixturesShrinkTheLinesByFive)
{
    PageContent page = pageOf(9);
    page.fixtures = fixtures(31);
    const auto& texts = recorded(page, kWholePage, false).texts();
    EXPECT_EQ(texts[0].topLeft.y(), 57) << "nearest((2545 - 71.5 x 34) / 2)";
    EXPECT_EQ(texts[1].topLeft.y(), 128 + 65) << "nearest(57 + 71.5) is 128, halves to even";
    EXPECT_EQ(texts[4].topLeft.y(), 200 + 65) << "nearest(128 + 71.5) is 200";
    EXPECT_NEAR(cellHeight(texts[1].font), 65, 1);
}

// A list too long for one page at the smallest readable size goes on over
// further pages: every fixture on exactly one of them, each page with the
// heading and its number of the pages at its foot.
TEST(FixtureListPageTest, AVeryLongListKeepsAReadableSizeAndGoesOnOverPages)
{
    PageContent page = pageOf(9);
    for (const int count : {90, 91, 200, 500}) {
        page.fixtures = fixtures(count);
        const qint32 pages = PageCount(page);
        EXPECT_EQ(pages, count <= 89 ? 1 : (count + 88) / 89) << count << " fixtures, 89 a page";
        QStringList opponents;
        for (page.pageNumber = 1; page.pageNumber <= pages; ++page.pageNumber) {
            const auto texts = recorded(page, kWholePage, false).texts();
            ASSERT_GE(texts.size(), 2);
            EXPECT_EQ(texts.front().text, QStringLiteral("Fixtures 2005/06"));
            EXPECT_EQ(texts.front().topLeft.y(), 0);
            EXPECT_EQ(texts.back().text, QStringLiteral("%1 / %2").arg(page.pageNumber).arg(pages));
            EXPECT_NEAR(cellHeight(texts[1].font), kSmallestFixtureLine, 1);
            for (qsizetype i = 1; i + 1 < texts.size(); ++i) {
                EXPECT_LE(texts[i].topLeft.y() + kSmallestFixtureLine, texts.back().topLeft.y())
                    << "above the page number";
                if (texts[i].topLeft.x() == 550)
                    opponents.append(texts[i].text);
            }
        }
        ASSERT_EQ(opponents.size(), count);
        EXPECT_EQ(opponents.back(), QStringLiteral("Opponent %1").arg(count));
    }
    page.fixtures = fixtures(60);
    EXPECT_EQ(PageCount(page), 1) << "a list that shrinks to fit";
    EXPECT_EQ(PageCount(pageOf(2)), 1) << "every other kind";
}

TEST(FixtureListPageTest, LongMainTextsAreShortenedAndDatesComeFromTheDatabaseDate)
{
    ScopedLocale british("en_GB");
    PageContent page = pageOf(9);
    page.fixtures = {
        QStringLiteral("Cup"),
        {{QVariant(), QStringLiteral("2005-12-26 15:00:00"),
          QStringLiteral("Athletic Football Club of the Far North Reserves and Youth"), QStringLiteral("A")}}};
    const auto& texts = recorded(page, kWholePage, false).texts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[1].text, QStringLiteral("26/12/2005"));
    EXPECT_TRUE(texts[2].text.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(texts[2].text.startsWith(QStringLiteral("Athletic ")));
    EXPECT_LE(QFontMetrics(texts[2].font).horizontalAdvance(texts[2].text), 690);
}

TEST(FixtureListPageTest, TheListIsInkedWhereItsLinesAre)
{
    PageContent page = pageOf(9);
    page.fixtures = fixtures(30);
    const QImage image = composed(page, kPage, kWholePage, false);
    EXPECT_TRUE(inked(image, {200, 149, 150, 60}));
    EXPECT_TRUE(inked(image, {550, 149, 300, 60}));
    EXPECT_FALSE(inked(image, {0, 149, 190, 60}));
    EXPECT_TRUE(inked(image, {200, 2382, 150, 60})) << "the thirtieth line";
    EXPECT_FALSE(inked(image, {200, 2462, 1400, 80})) << "and nothing below it";
}

TEST(PosterTest, PostersAndTransfersHaveNoText)
{
    for (qint32 kind : {6, 7, 8})
        EXPECT_TRUE(recorded(pageOf(kind), kWholePage, true).texts().isEmpty()) << kind;
}

} // namespace
} // namespace kiv::test
