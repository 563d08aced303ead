#include "platform/qtprint/QtPrintJob.h"

#include <QFile>
#include <QPrinter>

namespace kiv {

QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), size_(printer_->pageLayout().paintRectPixels(printer_->resolution()).size())
{
}

QtPrintJob::~QtPrintJob()
{
    if (painter_.isActive())
        abort();
}

QSize QtPrintJob::size() const
{
    return size_;
}

void QtPrintJob::drawPicture(const QImage& picture, const QRect& target)
{
    if (context_)
        context_->drawPicture(picture, target);
}

void QtPrintJob::setFont(const QFont& font)
{
    if (context_)
        context_->setFont(font);
}

void QtPrintJob::setTextColour(const QColor& colour)
{
    if (context_)
        context_->setTextColour(colour);
}

void QtPrintJob::drawText(const QPoint& topLeft, const QString& text)
{
    if (context_)
        context_->drawText(topLeft, text);
}

bool QtPrintJob::beginDocument(const QString& name)
{
    if (painter_.isActive())
        return false;
    printer_->setDocName(name);
    pagesBegun_ = 0;
    if (!painter_.begin(printer_.get()))
        return false;
    context_.emplace(painter_, size_);
    return true;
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
    context_.reset();
    return painter_.isActive() && painter_.end();
}

void QtPrintJob::abort()
{
    if (!painter_.isActive())
        return;
    printer_->abort();
    context_.reset();
    painter_.end();
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
        QFile::remove(printer_->outputFileName());
}

} // namespace kiv
