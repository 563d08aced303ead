#include "platform/qtprint/QtPrintJob.h"

#include <QFile>
#include <QPrinter>

namespace kiv {

QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)),
      context_(painter_, printer_->pageLayout().paintRectPixels(printer_->resolution()).size())
{
}

QtPrintJob::~QtPrintJob()
{
    if (painter_.isActive())
        abort();
}

QSize QtPrintJob::size() const
{
    return context_.size();
}

void QtPrintJob::drawPicture(const QImage& picture, const QRect& target)
{
    if (painter_.isActive())
        context_.drawPicture(picture, target);
}

void QtPrintJob::setFont(const QFont& font)
{
    if (painter_.isActive())
        context_.setFont(font);
}

void QtPrintJob::setTextColour(const QColor& colour)
{
    if (painter_.isActive())
        context_.setTextColour(colour);
}

void QtPrintJob::drawText(const QPoint& topLeft, const QString& text)
{
    if (painter_.isActive())
        context_.drawText(topLeft, text);
}

bool QtPrintJob::beginDocument(const QString& name)
{
    if (painter_.isActive())
        return false;
    printer_->setDocName(name);
    pagesBegun_ = 0;
    return painter_.begin(printer_.get());
}

bool QtPrintJob::beginPage()
{
    if (!painter_.isActive())
        return false;
    // Beginning the painter began the first page.
    return pagesBegun_++ == 0 || printer_->newPage();
}

bool QtPrintJob::endPage()
{
    return painter_.isActive() && pagesBegun_ > 0;
}

bool QtPrintJob::endDocument()
{
    return painter_.isActive() && painter_.end();
}

void QtPrintJob::abort()
{
    if (!painter_.isActive())
        return;
    printer_->abort();
    painter_.end();
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
        QFile::remove(printer_->outputFileName());
}

} // namespace kiv
