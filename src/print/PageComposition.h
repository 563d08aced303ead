#pragma once

#include "platform/Printer.h"
#include "print/FixtureList.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>

namespace kiv {

struct PrintKind;

// Where a page is drawn on a surface: a drawing area in device pixels. On
// the area, page positions are layout units, 1800 across and 2545 down
// whatever the orientation, so that a preview and a print look the same;
// the two directions scale independently. A layout point (x, y) lies at
// device (nearest(xScale × (left + x)), nearest(yScale × (top + y))): the
// area's origin counts in layout units too, as the titles' pages always
// placed it (0 on a printer, 1 in the preview). Font heights are layout
// sizes times xScale.
struct PageArea {
    static constexpr double kLayoutWidth = 1800;
    static constexpr double kLayoutHeight = 2545;

    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;

    float xScale() const { return float(width / kLayoutWidth); }
    float yScale() const { return float(height / kLayoutHeight); }
};

// What a page of the print room shows: its kind, the background picture
// (none when null), the first month of a calendar, the greeting's message,
// the fixture list and which of its pages, and the colour of every text on
// it.
struct PageContent {
    const PrintKind* kind = nullptr;
    QImage background;
    QDate firstMonth;
    QString message;
    FixtureList fixtures;
    qint32 pageNumber = 1;
    QColor textColour = Qt::black;
};

// The smallest line height of a fixture list, in layout units: the list's
// text shrinks to fit its fixtures on the page, but not below a size still
// read on paper (about 8 points). A list that does not fit then goes on
// over further pages, each with the list's heading and, at its foot, its
// number and the number of pages ("2 / 3").
inline constexpr qint32 kSmallestFixtureLine = 25;

// How many pages the page takes: those of its fixture list, else one.
qint32 PageCount(const PageContent& page);

// Draw the page's background stretched over the area; on a printed
// greeting card into the area's top-left quarter, turned by 180 degrees,
// to be folded. `reverse` mirrors it left to right in its place: the
// T-shirt transfer, the one kind printed reversed, is all picture, so its
// whole page is mirrored. Nothing without a background.
void DrawPageBackground(DrawingContext& surface, const PageArea& area, const PageContent& page, bool printing,
                        bool reverse);

// Draw the texts of the page's kind in its text colour, in bold Arial on a
// transparent background: a year calendar of twelve months from the first
// month, a month calendar, the greeting's message (printed only; the
// preview shows the card's front), or the fixture list. Posters and
// T-shirt transfers have none.
void DrawPageText(DrawingContext& surface, const PageArea& area, const PageContent& page, bool printing);

// The text colour that reads on a freshly drawn preview: black when 100
// samples on a grid over the picture are light on average (their red part
// 128 or more), white when dark. A sample outside the picture counts as
// full red, and makes the colour black when it is the last.
QColor ChooseTextColour(const QImage& preview);

} // namespace kiv
