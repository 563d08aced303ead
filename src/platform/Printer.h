#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QWidget;

namespace kiv {

// A surface that printed output is drawn on: a printer's page, or a picture
// on the screen that previews it. Coordinates are device pixels from the
// top-left corner of the drawing area.
class KIV_EXPORT DrawingContext {
public:
    virtual ~DrawingContext() = default;

    // The size of the drawing area (for a printer, the printable area).
    virtual QSize size() const = 0;
    // Draw the whole picture stretched into `target`. A negative width or
    // height mirrors the picture on that axis: the picture then fills the
    // rectangle from (x + width, y + height) to (x, y).
    virtual void drawPicture(const QImage& picture, const QRect& target) = 0;
    // The font and colour of the texts written from now on.
    virtual void setFont(const QFont& font) = 0;
    virtual void setTextColour(const QColor& colour) = 0;
    // Write a text with the top-left corner of its first character cell at
    // `topLeft`, on a transparent background.
    virtual void drawText(const QPoint& topLeft, const QString& text) = 0;
};

// One print job on a chosen printer. Its drawing area is the printable area
// of a page. Documents and pages are begun and ended in pairs; each step
// says whether it succeeded. A job destroyed before its document ended is
// aborted.
class KIV_EXPORT PrintJob : public DrawingContext {
public:
    virtual bool beginDocument(const QString& name) = 0;
    virtual bool beginPage() = 0;
    virtual bool endPage() = 0;
    virtual bool endDocument() = 0;
    // Give up the document: nothing of it is printed.
    virtual void abort() = 0;
};

// The printers of the machine.
class KIV_EXPORT Printers : public ServiceInterface {
public:
    enum Orientation : qint32 { PrinterOrientation = 0, Portrait = 1, Landscape = 2 };

    // Ask the user for a printer, `owner` being the window asking. With an
    // orientation other than PrinterOrientation the job prints in it;
    // otherwise in the printer's own. nullptr when the user cancels.
    virtual std::unique_ptr<PrintJob> choosePrinter(QWidget* owner, qint32 orientation) = 0;

    // Print into a PDF file instead: into `path` whenever the machine has no
    // printer, and always, without asking, when `always` is set. An empty
    // path goes back to asking for a printer (whose dialog also offers
    // printing to a file).
    virtual void setPdfOutput(const QString& path, bool always) = 0;
};

} // namespace kiv
