// Printing on Qt Print Support: PDF output read back with pdftoppm, page
// sizes and orientations, the printer dialog answered through the
// presenter, and aborted jobs.
#include "platform/qtprint/QtPrinters.h"
#include "support/KivTest.h"
#include "support/PdfPages.h"

#include <QDialog>
#include <QFileInfo>

namespace kiv::test {
namespace {

// A4 at 1200 pixels per inch, the printable area in portrait.
const QSize kPortraitA4(9583, 13699);

class QtPrintersTest : public KivTest {
protected:
    QString pdf() const { return tempPath(QStringLiteral("out.pdf")); }

    // Begun, one picture drawn, not yet ended.
    std::unique_ptr<PrintJob> jobWithAPage(QtPrinters& printers)
    {
        printers.setPdfOutput(pdf(), true);
        auto job = printers.choosePrinter(nullptr, Printers::Portrait);
        EXPECT_TRUE(job && job->beginDocument(QStringLiteral("MERIDASK")) && job->beginPage());
        if (job)
            job->drawPicture(halves(), QRect(0, 0, 1000, 1000));
        return job;
    }

    // Red on the left, blue on the right.
    static QImage halves()
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x)
                picture.setPixelColor(x, y, Qt::red);
        }
        return picture;
    }
};

// The colour class of a rendered pixel: 'r', 'b', 'w' or '?'.
char colourAt(const QImage& page, QPointF point)
{
    const QColor c = page.pixelColor(point.toPoint());
    if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
        return 'r';
    if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
        return 'b';
    if (c.red() > 230 && c.green() > 230 && c.blue() > 230)
        return 'w';
    return '?';
}

TEST_F(QtPrintersTest, PrintsIntoTheNamedPdfInTheOrientationAskedFor)
{
    QtPrinters printers;
    printers.setPdfOutput(pdf(), true);
    auto job = printers.choosePrinter(nullptr, Printers::Landscape);
    ASSERT_TRUE(job);
    const QSize size = job->size();
    EXPECT_EQ(size, kPortraitA4.transposed());
    ASSERT_TRUE(job->beginDocument(QStringLiteral("MERIDASK")));
    ASSERT_TRUE(job->beginPage());
    const int w = size.width();
    const int h = size.height();
    job->drawPicture(halves(), QRect(0, 0, w / 2, h / 2));
    // Negative sizes turn it into the quarter before the corner given.
    job->drawPicture(halves(), QRect(w, h, -w / 2, -h / 2));
    ASSERT_TRUE(job->endPage());
    ASSERT_TRUE(job->endDocument());
    job.reset();

    constexpr int kDotsPerInch = 30; // 40 device pixels a rendered one
    const QImage page = renderPdfPage(pdf(), kDotsPerInch);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    const QPointF margin((page.width() * 40.0 - w) / 2, (page.height() * 40.0 - h) / 2);
    const auto at = [&](double x, double y) { return colourAt(page, (margin + QPointF(x * w, y * h)) / 40); };
    EXPECT_EQ(at(1 / 8.0, 1 / 4.0), 'r');
    EXPECT_EQ(at(3 / 8.0, 1 / 4.0), 'b');
    EXPECT_EQ(at(5 / 8.0, 3 / 4.0), 'b');
    EXPECT_EQ(at(7 / 8.0, 3 / 4.0), 'r');
    EXPECT_EQ(at(3 / 4.0, 1 / 4.0), 'w');
    EXPECT_EQ(at(1 / 4.0, 3 / 4.0), 'w');
}

TEST_F(QtPrintersTest, OrientationZeroLeavesThePrintersOwn)
{
    QtPrinters printers;
    printers.setPdfOutput(pdf(), true);
    EXPECT_EQ(printers.choosePrinter(nullptr, Printers::PrinterOrientation)->size(), kPortraitA4);
    EXPECT_EQ(printers.choosePrinter(nullptr, Printers::Portrait)->size(), kPortraitA4);
}

TEST_F(QtPrintersTest, WithoutAForcedPdfTheDialogAsksAndItsAnswerDecides)
{
    QtPrinters printers;
    QWidget owner;
    printers.setPdfOutput(QString(), false);
    EXPECT_EQ(printers.choosePrinter(&owner, Printers::Landscape), nullptr) << "cancelled";
    EXPECT_EQ(presenter_.modalCount, 1);
    QWidget* dialogOwner = nullptr;
    presenter_.onModal = [&](QDialog& dialog) {
        dialogOwner = dialog.parentWidget();
        dialog.accept();
    };
    EXPECT_NE(printers.choosePrinter(&owner, Printers::Landscape), nullptr) << "chosen";
    EXPECT_EQ(dialogOwner, &owner);
}

TEST_F(QtPrintersTest, AnAbortedJobLeavesNoFile)
{
    QtPrinters printers;
    auto job = jobWithAPage(printers);
    job->abort();
    EXPECT_FALSE(job->endDocument());
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    // A job given up with its document open is aborted too.
    job = jobWithAPage(printers);
    job.reset();
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    // Steps out of order fail.
    printers.setPdfOutput(pdf(), true);
    job = printers.choosePrinter(nullptr, Printers::Portrait);
    EXPECT_FALSE(job->beginPage());
    EXPECT_FALSE(job->endPage());
    EXPECT_FALSE(job->endDocument());
    ASSERT_TRUE(job->beginDocument(QStringLiteral("MERIDASK")));
    EXPECT_FALSE(job->beginDocument(QStringLiteral("MERIDASK")));
    EXPECT_FALSE(job->endPage()) << "no page begun";
    EXPECT_TRUE(job->beginPage());
    EXPECT_TRUE(job->endPage());
    EXPECT_TRUE(job->beginPage()) << "a second page";
    EXPECT_TRUE(job->endPage());
    EXPECT_TRUE(job->endDocument());
    EXPECT_TRUE(QFileInfo(pdf()).size() > 0);
}

// A text is placed by its top, in the font the page has before any setFont:
// the job measures that font on the printer, once the document has begun.
TEST_F(QtPrintersTest, ATextInThePagesFirstFontStartsBelowItsTop)
{
    QtPrinters printers;
    printers.setPdfOutput(pdf(), true);
    auto job = printers.choosePrinter(nullptr, Printers::Portrait);
    ASSERT_TRUE(job && job->beginDocument(QStringLiteral("MERIDASK")) && job->beginPage());
    const QSize size = job->size();
    const QPoint top(size.width() / 4, size.height() / 2);
    job->drawText(top, QStringLiteral("HHHH"));
    ASSERT_TRUE(job->endPage() && job->endDocument());
    job.reset();

    constexpr int kDotsPerInch = 150; // 8 device pixels a rendered one
    const QImage page = renderPdfPage(pdf(), kDotsPerInch);
    ASSERT_FALSE(page.isNull());
    const QPointF margin((page.width() * 8.0 - size.width()) / 2, (page.height() * 8.0 - size.height()) / 2);
    int firstInk = -1;
    for (int y = 0; y < page.height() && firstInk < 0; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y).lightness() < 128) {
                firstInk = y;
                break;
            }
        }
    }
    ASSERT_GE(firstInk, 0) << "the text was printed";
    const double expectedTop = (margin.y() + top.y()) / 8;
    EXPECT_GE(firstInk, expectedTop - 1) << "nothing above the text's top";
    EXPECT_LE(firstInk, expectedTop + 40) << "and the text right below it";
}

} // namespace
} // namespace kiv::test
