#include "platform/qtprint/QtPrinters.h"

#include "platform/MessagePresenter.h"
#include "platform/qtprint/QtPrintJob.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kiv {

std::unique_ptr<PrintJob> QtPrinters::choosePrinter(QWidget* owner, qint32 orientation)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (orientation == Portrait || orientation == Landscape)
        printer->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (printsToPdf()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath_);
        return std::make_unique<QtPrintJob>(std::move(printer));
    }
    QPrintDialog dialog(printer.get(), owner);
    // Printing to a file is offered only where there is no printer to
    // choose instead.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    service<MessagePresenter>().showModal(dialog);
    if (dialog.result() != QDialog::Accepted)
        return nullptr;
    return std::make_unique<QtPrintJob>(std::move(printer));
}

void QtPrinters::setPdfOutput(const QString& path, bool always)
{
    pdfPath_ = path;
    pdfAlways_ = always;
}

bool QtPrinters::printsToPdf() const
{
    return !pdfPath_.isEmpty() && (pdfAlways_ || QPrinterInfo::availablePrinterNames().isEmpty());
}

} // namespace kiv
