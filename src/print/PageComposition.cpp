#include "print/PageComposition.h"

#include "common/kivNumbers.h"
#include "common/kivTextManipulation.h"
#include "common/kivapp.h"
#include "print/PrintKind.h"
#include "print/kivDates.h"
#include "print/output/kivPicPrint.h"
#include "print/output/kivTextPrint.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>

#include <array>

namespace kiv {
namespace {

qint32 nearest(double value)
{
    return qint32(RoundHalfEven(value));
}

// The page's fonts of one height in device pixels: the bold Arial texts
// are written in, and the same face for measuring them, no larger than
// kLargestMeasuringEm pixels, with the factor from its widths to the
// written ones. Qt keeps no glyph metrics for a font of a printer's size,
// which makes each measurement of one several times as slow, while the
// advances of a scalable face grow with its size to within a pixel a line.
struct PageFont {
    static constexpr int kLargestMeasuringEm = 200;

    explicit PageFont(qint32 height)
        : written(CreatePrintFont(QStringLiteral("Arial"), height, true, false)), measuring(written)
    {
        if (written.pixelSize() > kLargestMeasuringEm) {
            measuring.setPixelSize(kLargestMeasuringEm);
            scale = double(written.pixelSize()) / kLargestMeasuringEm;
        }
        const QFontMetrics metrics(measuring);
        for (char16_t c = 0; c < latinAdvances.size(); ++c)
            latinAdvances[c] = metrics.horizontalAdvance(QChar(c));
        kerningAllowance = qMax(1, measuring.pixelSize() / 8);
    }

    // Whether `text` fits in `width` measuring units for certain, told
    // without shaping it: a Latin-1 text whose characters' own advances,
    // each with room for kerning, fit. Shaping such a text changes its
    // width by its kerning only, a few hundredths of an em a pair.
    bool fitsUnshaped(const QString& text, int width) const
    {
        qint64 total = 0;
        for (const QChar c : text) {
            if (c.unicode() >= latinAdvances.size())
                return false;
            total += latinAdvances[c.unicode()] + kerningAllowance;
            if (total > width)
                return false;
        }
        return true;
    }

    QFont written;
    QFont measuring;
    double scale = 1;
    std::array<int, 256> latinAdvances{};
    int kerningAllowance = 1;
};

// The fonts of a height. Making one measures a probe of the face, and a
// font engine of a printer's size is costly to make again once Qt has let
// it go; the preview is composed anew at every change and a page uses few
// sizes, so the fonts of the sizes used lately are kept (and with them
// their engines).
const PageFont& pageFont(qint32 height)
{
    constexpr qsizetype kKept = 32;
    static QHash<qint32, PageFont> fonts;
    auto font = fonts.constFind(height);
    if (font == fonts.cend()) {
        if (fonts.size() >= kKept)
            fonts.clear();
        font = fonts.insert(height, PageFont(height));
    }
    return *font;
}

// Writes the texts of one page: positions in layout units, in one colour,
// in bold Arial of a layout size.
class PageWriter {
public:
    PageWriter(DrawingContext& surface, const PageArea& area, const QColor& colour)
        : surface_(surface), area_(area), xScale_(area.xScale()), yScale_(area.yScale()),
          colour_(colour.red() | colour.green() << 8 | colour.blue() << 16)
    {
    }

    void setFontSize(double layoutSize)
    {
        font_ = &pageFont(deviceLength(layoutSize));
        measure_.font = font_->measuring;
        surface_.setFont(font_->written);
    }

    void write(qint32 x, qint32 y, const QString& text)
    {
        PrintText(surface_, area_.left + x, area_.top + y, xScale_, yScale_, text, colour_);
    }

    // A length across the page in device pixels.
    qint32 deviceLength(double layoutLength) const { return nearest(xScale_ * layoutLength); }
    // The width of a text in the current font, in layout units.
    qint32 layoutWidth(const QString& text) const
    {
        const double width = QFontMetricsF(measure_.font).horizontalAdvance(text) * font_->scale;
        return xScale_ > 0 ? nearest(width / double(xScale_)) : 0;
    }
    // The current font for measuring (pixel sized, so any device measures
    // it alike), and a width of the page in its units.
    const MeasureContext& measure() const { return measure_; }
    int measuringWidth(qint32 deviceWidth) const { return int(deviceWidth / font_->scale); }
    // `text` shortened with "..." to a width in measuring units. Most texts
    // fit as they are, which their characters' advances alone or one
    // measurement tells.
    QString fitted(const QString& text, int width) const
    {
        if (font_->fitsUnshaped(text, width))
            return text;
        const int whole = QFontMetrics(measure_.font).horizontalAdvance(text);
        if (whole >= 0 && whole <= width)
            return text;
        return FitTextToWidth(measure_, text, width, QStringLiteral("..."), true);
    }

private:
    DrawingContext& surface_;
    const PageArea& area_;
    float xScale_;
    float yScale_;
    qint32 colour_;
    const PageFont* font_ = nullptr;
    MeasureContext measure_;
};

// Where a calendar month is drawn and how large, in layout units: its
// heading at (x, y), a row of weekday names and then one row per week,
// `cellHeight` apart, its days `cellWidth` apart.
struct MonthGrid {
    qint32 x;
    qint32 y;
    double fontSize;
    qint32 cellWidth;
    qint32 cellHeight;
};

// One month from `date` (the first of a month), which moves on to the first
// of the next month: the heading in one and a half times the font size,
// the weekdays from Monday, the days in their weekday's column.
void DrawMonthGrid(PageWriter& writer, QDate& date, const MonthGrid& grid)
{
    writer.setFontSize(grid.fontSize * 1.5);
    writer.write(grid.x, grid.y, MonthName(date.month(), false) + QLatin1Char(' ') + QString::number(date.year()));
    writer.setFontSize(grid.fontSize);
    for (int weekday = 1; weekday <= 7; ++weekday)
        writer.write(grid.x + (weekday - 1) * grid.cellWidth, grid.y + grid.cellHeight, WeekdayName(weekday));
    int column = date.dayOfWeek();
    int week = 1;
    for (const int month = date.month(); date.month() == month; date = date.addDays(1)) {
        writer.write(grid.x + (column - 1) * grid.cellWidth, grid.y + (week + 1) * grid.cellHeight,
                     QString::number(date.day()));
        if (++column > 7) {
            column = 1;
            ++week;
        }
    }
}

void DrawMonthCalendar(PageWriter& writer, QDate date, bool landscape)
{
    DrawMonthGrid(writer, date, landscape ? MonthGrid{395, 1756, 35, 160, 100} : MonthGrid{220, 1300, 80, 200, 150});
}

// Twelve months row by row: six rows of two on a portrait page, four rows
// of three on a landscape one.
void DrawYearCalendar(PageWriter& writer, QDate date, bool landscape)
{
    const int columns = landscape ? 3 : 2;
    for (int month = 0; month < 12; ++month) {
        const int row = month / columns;
        const int column = month % columns;
        const MonthGrid grid = landscape ? MonthGrid{60 + 635 * column, 125 + 580 * row, 25, 60, 70}
                                         : MonthGrid{110 + 1000 * column, 70 + 406 * row, 30, 87, 45};
        DrawMonthGrid(writer, date, grid);
    }
}

// The message inside the folded card: lines centred on the middle of the
// page's right half, from just below the middle of the page down.
void DrawGreeting(PageWriter& writer, const QString& message)
{
    writer.setFontSize(90);
    QStringList lines;
    WrapTextToWidth(writer.measure(), StripCarriageReturns(message), writer.measuringWidth(writer.deviceLength(850)),
                    lines);
    for (int i = 1; i <= lines.size(); ++i) {
        const QString& line = lines.at(i - 1);
        writer.write(nearest(1350 - writer.layoutWidth(line) / 2.0), 1300 + 125 * i, line);
    }
}

// How a fixture list lies on its pages: the line height, the top of the
// heading, and how many fixtures each page holds.
struct FixtureLayout {
    qint32 line = 70;
    qint32 top = 0;
    qsizetype perPage = 0;
    qint32 pages = 1;
};

// The whole list centred on one page, its line height shrunk (down to
// kSmallestFixtureLine) until it fits; else from the top of each page at the
// smallest height, as many fixtures as fit above the page number.
FixtureLayout LayFixtures(qsizetype fixtures)
{
    FixtureLayout layout;
    const auto topFor = [&] {
        return nearest((PageArea::kLayoutHeight - layout.line * 1.1 * double(fixtures + 3)) / 2);
    };
    layout.top = topFor();
    while (layout.top < 0 && layout.line > kSmallestFixtureLine) {
        layout.line -= 5;
        layout.top = topFor();
    }
    if (layout.top >= 0) {
        layout.perPage = fixtures;
        return layout;
    }
    layout.top = 0;
    const qint32 bottom = PageArea::kLayoutHeight - 2 * layout.line; // the page number's line below
    for (qint32 top = nearest(1.1 * layout.line); top + 2 * layout.line <= bottom;
         top = nearest(top + 1.1 * layout.line))
        ++layout.perPage;
    layout.pages = qint32((fixtures + layout.perPage - 1) / layout.perPage);
    return layout;
}

// The heading and one line per fixture of the list's page `number`, and the
// page number when the list takes more than one.
void DrawFixtureList(PageWriter& writer, const FixtureList& list, qint32 number)
{
    const FixtureLayout layout = LayFixtures(list.rows.size());
    const qint32 line = layout.line;
    qint32 top = layout.top;
    writer.setFontSize(line * 1.5);
    writer.write(nearest(900 - writer.layoutWidth(list.heading) / 2.0), top, list.heading);
    writer.setFontSize(line);
    const int mainTextWidth = writer.measuringWidth(writer.deviceLength(690));
    const qsizetype first = qBound(1, number, layout.pages) - 1;
    for (const FixtureRow& row : list.rows.mid(first * layout.perPage, layout.perPage)) {
        top = nearest(top + 1.1 * line);
        const qint32 y = top + line;
        writer.write(200, y, FixtureDateText(row));
        writer.write(550, y, writer.fitted(row.info2a, mainTextWidth));
        writer.write(1250, y, row.info2b);
    }
    if (layout.pages > 1) {
        const QString of = QStringLiteral("%1 / %2").arg(first + 1).arg(layout.pages);
        writer.write(nearest(900 - writer.layoutWidth(of) / 2.0), PageArea::kLayoutHeight - nearest(1.5 * line), of);
    }
}

} // namespace

void DrawPageBackground(DrawingContext& surface, const PageArea& area, const PageContent& page, bool printing,
                        bool reverse)
{
    if (page.background.isNull())
        return;
    qint32 x = area.left;
    qint32 y = area.top;
    qint32 width = area.width;
    qint32 height = area.height;
    if (printing && page.kind && page.kind->page == PrintKind::Page::Greeting) {
        // Drawn from the area's centre backwards: the picture fills the
        // top-left quarter upside down.
        x = nearest(area.left + area.width / 2.0);
        y = nearest(area.top + area.height / 2.0);
        width = nearest(-area.width / 2.0);
        height = nearest(-area.height / 2.0);
    }
    if (reverse) {
        x += width;
        width = -width;
    }
    PrintPicture(surface, page.background, x, y, true, width, height, kSourceCopy);
}

void DrawPageText(DrawingContext& surface, const PageArea& area, const PageContent& page, bool printing)
{
    if (!page.kind)
        return;
    PageWriter writer(surface, area, page.textColour);
    const bool landscape = page.kind->isLandscape();
    switch (page.kind->page) {
    case PrintKind::Page::YearCalendar:
        if (page.firstMonth.isValid())
            DrawYearCalendar(writer, page.firstMonth, landscape);
        break;
    case PrintKind::Page::MonthCalendar:
        if (page.firstMonth.isValid())
            DrawMonthCalendar(writer, page.firstMonth, landscape);
        break;
    case PrintKind::Page::Greeting:
        if (printing)
            DrawGreeting(writer, page.message);
        break;
    case PrintKind::Page::FixtureList: DrawFixtureList(writer, page.fixtures, page.pageNumber); break;
    case PrintKind::Page::BackgroundOnly: break;
    }
}

qint32 PageCount(const PageContent& page)
{
    if (!page.kind || page.kind->page != PrintKind::Page::FixtureList)
        return 1;
    return LayFixtures(page.fixtures.rows.size()).pages;
}

QColor ChooseTextColour(const QImage& preview)
{
    int redSum = 0;
    bool lastValid = true;
    for (int i = 1; i <= 10; ++i) {
        for (int j = 1; j <= 10; ++j) {
            const int x = nearest(j / 11.0 * preview.width());
            const int y = nearest(i / 11.0 * preview.height());
            lastValid = preview.valid(x, y);
            // The surface's "no colour" answer has every bit set.
            redSum += lastValid ? qRed(preview.pixel(x, y)) : 0xFF;
        }
    }
    return !lastValid || nearest(redSum / 100.0) >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace kiv
