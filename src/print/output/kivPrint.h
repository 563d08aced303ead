#pragma once

#include "../../platform/KivExport.h"
#include "../../platform/Printer.h"

#include <QString>
#include <memory>

class QWidget;

namespace kiv {

// The name every document of the library is printed under.
inline const QString kPrintDocumentName = QStringLiteral("MERIDASK");

// A request for a printer: the orientation asked for and, once the user
// has chosen a printer, its job, the drawing context the caller prints on.
// The job belongs to the caller, who releases it after printing.
struct KIV_EXPORT PrinterRequest {
    qint32 orientation = Printers::PrinterOrientation;
    std::unique_ptr<PrintJob> job;
};

// What the caller begins its document with.
struct KIV_EXPORT DocumentInfo {
    QString documentName;
};

// Ask the user for a printer in the system's printer dialog, owned by
// `owner`, printing in `orientation` (0 leaves the printer's own, 1 portrait,
// 2 landscape). `document` is filled in either way. Above 0 when the user
// chose a printer: `request.job` is its job, `width` and `height` are its
// printable area in device pixels, and pending window events have been
// handled so that the owner repaints after the dialog. 0 when the user
// cancelled: no job, the sizes unchanged.
KIV_EXPORT qint32 SelectPrinter(QWidget* owner, PrinterRequest& request, DocumentInfo& document, qint32 orientation,
                                qint32& width, qint32& height);

} // namespace kiv
