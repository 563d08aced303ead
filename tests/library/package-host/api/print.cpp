#include "Api.h"
#include "Api.h"

#include <KIVCommon2/platform/PainterDrawingContext.h>
#include <KIVCommon2/platform/fake/FakePrinters.h>
#include <KIVCommon2/print/output/kivPicPrint.h>
#include <KIVCommon2/print/output/kivPrint.h>
#include <KIVCommon2/print/output/kivTextPrint.h>
#include <KIVCommon2/print/output/printCenter.h>

#include <QPainter>

using namespace kiv;

namespace api {

void exercisePrintOutput(const Title& title)
{
    fake::FakePrinters printers;
    ScopedService<Printers> installed(printers);
    PrinterRequest request;
    DocumentInfo document;
    qint32 width = 0;
    qint32 height = 0;
    check(SelectPrinter(nullptr, request, document, Printers::Landscape, width, height) > 0 && request.job,
            "SelectPrinter");
    check(document.documentName == kPrintDocumentName && width > height, "SelectPrinter's results");

    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    BitmapInfo info;
    qint32 bits = 0;
    GetPictureBitmapInfo(info, picture, width, height, bits);
    check(info.width == 20 && height == 10 && bits == 32, "GetPictureBitmapInfo");
    check(PrintPicture(*request.job, picture, 10, 10, true, -40, -20, kSourceCopy) == 10, "PrintPicture");

    qint32 red = 0;
    qint32 green = 0;
    qint32 blue = 0;
    SplitColour(0x00336699, red, green, blue);
    check(red == 0x99 && green == 0x66 && blue == 0x33, "SplitColour");
    request.job->setFont(CreatePrintFont(QStringLiteral("Arial"), 40, true, false));
    PrintText(*request.job, 10, 20, 1.5f, 1.5f, QStringLiteral("Rovers"), 0x0000FF);
    check(printers.jobs.back()->texts.size() == 1, "PrintText");

    // The same routines on a picture on the screen.
    QImage preview(100, 100, QImage::Format_RGB32);
    preview.fill(Qt::white);
    QPainter painter(&preview);
    PainterDrawingContext onScreen(painter, preview.size());
    PrintPicture(onScreen, picture, 0, 0, false, 0, 0, kSourceCopy);
    painter.end();
    check(preview.pixelColor(5, 5) == QColor(Qt::blue), "PainterDrawingContext");

    printCenter centre;
    QString appPath = title.appPath;
    QString page = QStringLiteral("print\\page.htm");
    centre.printPreview(appPath, page);
}

} // namespace api
