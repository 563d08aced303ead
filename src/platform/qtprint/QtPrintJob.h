#pragma once

#include "platform/PainterDrawingContext.h"
#include "platform/Printer.h"

#include <QPainter>
#include <memory>
#include <optional>

class QPrinter;

namespace kiv {

// A print job on a QPrinter: the document is one QPainter session on the
// printer, each page after the first a new printer page. Nothing is drawn
// outside a document.
class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer);
    ~QtPrintJob() override;

    QSize size() const override;
    void drawPicture(const QImage& picture, const QRect& target) override;
    void setFont(const QFont& font) override;
    void setTextColour(const QColor& colour) override;
    void drawText(const QPoint& topLeft, const QString& text) override;
    bool beginDocument(const QString& name) override;
    bool beginPage() override;
    bool endPage() override;
    bool endDocument() override;
    // A PDF file being written is removed. A printer whose driver cannot
    // give up a job prints the pages ended before.
    void abort() override;

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QSize size_;
    // While a document is open: the painter is active from its start, so
    // the context measures its fonts on the printer.
    std::optional<PainterDrawingContext> context_;
    int pagesBegun_ = 0;
};

} // namespace kiv
