#pragma once

#include "platform/Printer.h"

namespace kiv {

// The machine's printers through Qt's printer dialog, and PDF files where
// there is no printer or the host asks for one. Printers print at their
// high resolution (1200 pixels per inch for PDF).
class QtPrinters : public Printers {
public:
    std::unique_ptr<PrintJob> choosePrinter(QWidget* owner, qint32 orientation) override;
    void setPdfOutput(const QString& path, bool always) override;

private:
    bool printsToPdf() const;

    QString pdfPath_;
    bool pdfAlways_ = false;
};

} // namespace kiv
