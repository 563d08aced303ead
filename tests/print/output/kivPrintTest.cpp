// Choosing a printer: the orientation asked for, the printable area, the
// document name, a cancelled dialog, and the owner repainting afterwards.
#include "print/output/kivPrint.h"
#include "platform/fake/FakePrinters.h"
#include "support/KivTest.h"

#include <QTimer>
#include <QWidget>

namespace kiv::test {
namespace {

class SelectPrinterTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        installService<Printers>(&printers_);
    }
    void TearDown() override
    {
        installService<Printers>(nullptr);
        KivTest::TearDown();
    }
    fake::FakePrinters printers_;
};

TEST_F(SelectPrinterTest, GivesTheJobAndItsPrintableAreaInTheOrientationAskedFor)
{
    printers_.printerOrientation = Printers::Landscape;
    const std::pair<qint32, QSize> orientations[] = {
        {Printers::Portrait, {2000, 3000}},
        {Printers::Landscape, {3000, 2000}},
        {Printers::PrinterOrientation, {3000, 2000}}, // the printer's own
    };
    QWidget owner;
    for (const auto& [orientation, size] : orientations) {
        PrinterRequest request;
        DocumentInfo document;
        qint32 width = 0;
        qint32 height = 0;
        EXPECT_GT(SelectPrinter(&owner, request, document, orientation, width, height), 0);
        ASSERT_TRUE(request.job);
        EXPECT_EQ(QSize(width, height), size) << orientation;
        EXPECT_EQ(request.orientation, orientation);
        EXPECT_EQ(document.documentName, QStringLiteral("MERIDASK"));
        EXPECT_EQ(printers_.jobs.back()->owner, &owner);
    }
}

TEST_F(SelectPrinterTest, ACancelledDialogGivesNoJobAndLeavesTheSizes)
{
    printers_.userChooses = false;
    PrinterRequest request;
    DocumentInfo document;
    qint32 width = 7;
    qint32 height = 9;
    EXPECT_LE(SelectPrinter(nullptr, request, document, Printers::Landscape, width, height), 0);
    EXPECT_FALSE(request.job);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);
    EXPECT_EQ(printers_.dialogs, 1);
}

TEST_F(SelectPrinterTest, PendingEventsAreHandledAfterTheDialog)
{
    bool repainted = false;
    QTimer::singleShot(0, [&] { repainted = true; });
    PrinterRequest request;
    DocumentInfo document;
    qint32 width = 0;
    qint32 height = 0;
    SelectPrinter(nullptr, request, document, Printers::Portrait, width, height);
    EXPECT_TRUE(repainted);
}

} // namespace
} // namespace kiv::test
