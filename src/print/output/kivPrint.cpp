/*
 * Runs the printer dialog and hands back the chosen job with its printable size; the orientation
 * and document name are set before the dialog, so they stand after a cancel too.
 */
#include "print/output/kivPrint.h"

#include <QCoreApplication>

namespace kiv {

qint32 SelectPrinter(QWidget* owner, PrinterRequest& request, DocumentInfo& document, qint32 orientation, qint32& width,
                     qint32& height)
{
    request.orientation = orientation;
    document.documentName = kPrintDocumentName;
    request.job = service<Printers>().choosePrinter(owner, orientation);
    if (!request.job)
        return 0;
    const QSize printable = request.job->size();
    width = printable.width();
    height = printable.height();
    QCoreApplication::processEvents();
    return 1;
}

} // namespace kiv
