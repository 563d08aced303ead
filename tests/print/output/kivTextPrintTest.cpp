// Texts on a drawing context: colours split from their stored value,
// positions scaled and rounded halves to even, fonts sized by their cell,
// and a text printed into a PDF at the height asked for.
#include "print/output/kivTextPrint.h"
#include "platform/fake/FakePrinters.h"
#include "platform/qtprint/QtPrinters.h"
#include "support/KivTest.h"
#include "support/PdfPages.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace kiv::test {
namespace {

TEST(SplitColour, TheLowestByteIsRed)
{
    qint32 red = -1;
    qint32 green = -1;
    qint32 blue = -1;
    SplitColour(0x00336699, red, green, blue);
    EXPECT_EQ(QList<qint32>({red, green, blue}), QList<qint32>({0x99, 0x66, 0x33}));
    SplitColour(0x7FFFFFFF, red, green, blue);
    EXPECT_EQ(QList<qint32>({red, green, blue}), QList<qint32>({0xFF, 0xFF, 0xFF}));
}

TEST(PrintText, WritesAtTheScaledPositionRoundedHalvesToEvenInItsColour)
{
    fake::FakePrinters printers;
    const auto job = printers.choosePrinter(nullptr, Printers::Portrait);
    const auto& texts = printers.jobs.back()->texts;
    const QFont font = CreatePrintFont(QStringLiteral("Arial"), 50, true, false);
    job->setFont(font);
    struct Case {
        qint32 x, y;
        float xScale, yScale;
        QPoint at;
    };
    const Case cases[] = {
        {5, 7, 0.5f, 0.5f, {2, 4}}, // 2.5 to 2, 3.5 to 4
        {3, 5, 0.5f, 1.5f, {2, 8}}, // 1.5 to 2, 7.5 to 8
        {100, 200, 2.f, 3.f, {200, 600}},
        {-5, 1, 0.5f, 0.25f, {-2, 0}}, // -2.5 to -2
    };
    for (const Case& c : cases) {
        PrintText(*job, c.x, c.y, c.xScale, c.yScale, QStringLiteral("Rovers"), 0x00336699);
        EXPECT_EQ(texts.back().topLeft, c.at) << c.x << "," << c.y;
        EXPECT_EQ(texts.back().text, QStringLiteral("Rovers"));
        EXPECT_EQ(texts.back().colour, QColor(0x99, 0x66, 0x33));
        EXPECT_EQ(texts.back().font, font);
    }
}

TEST(CreatePrintFont, AHeightIsTheWholeCharacterCell)
{
    // Liberation Sans (Arial here) has a cell of 112 pixels at 100.
    const QFont font = CreatePrintFont(QStringLiteral("Arial"), 112, true, true);
    EXPECT_EQ(font.pixelSize(), 100);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    for (const int cell : {12, 50, 224, 600}) {
        const QFont sized = CreatePrintFont(QStringLiteral("Arial"), cell, false, false);
        EXPECT_NEAR(QFontMetricsF(sized).height(), cell, 1.0) << cell;
        EXPECT_EQ(sized.weight(), QFont::Normal);
        EXPECT_FALSE(sized.italic());
    }
    EXPECT_EQ(CreatePrintFont(QStringLiteral("Arial"), -80, false, false).pixelSize(), 80) << "an em height";
    EXPECT_EQ(CreatePrintFont(QStringLiteral("Arial"), 0, false, false).pixelSize(), QFont().pixelSize());
}

class PrintTextPdfTest : public KivTest {};

TEST_F(PrintTextPdfTest, APrintedTextHasTheHeightAskedForOnThePage)
{
    QtPrinters printers;
    const QString pdf = tempPath(QStringLiteral("text.pdf"));
    printers.setPdfOutput(pdf, true);
    auto job = printers.choosePrinter(nullptr, Printers::Portrait);
    ASSERT_TRUE(job->beginDocument(QStringLiteral("MERIDASK")) && job->beginPage());
    // A cell of 1200 device pixels is an inch; Liberation Sans' capitals
    // are 1409/2048 of its em, the em 2048/2288 of its cell.
    job->setFont(CreatePrintFont(QStringLiteral("Arial"), 1200, true, false));
    PrintText(*job, 1000, 1000, 1, 1, QStringLiteral("HH"), 0);
    ASSERT_TRUE(job->endPage() && job->endDocument());
    job.reset();

    const QImage page = renderPdfPage(pdf, 100);
    ASSERT_FALSE(page.isNull());
    int top = page.height();
    int bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    const double capitals = 100.0 * 2048 / 2288 * 1409 / 2048;
    EXPECT_NEAR(bottom - top + 1, capitals, 2.0);
}

} // namespace
} // namespace kiv::test
