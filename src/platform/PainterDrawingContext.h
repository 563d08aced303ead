#pragma once

#include "KivExport.h"
#include "Printer.h"

class QPainter;

namespace kiv {

// A drawing context on any QPainter: a printer's page, a picture, a widget
// being painted. The painter must stay active while the context is used.
class KIV_EXPORT PainterDrawingContext : public DrawingContext {
public:
    PainterDrawingContext(QPainter& painter, const QSize& size);

    QSize size() const override { return size_; }
    void drawPicture(const QImage& picture, const QRect& target) override;
    void setFont(const QFont& font) override;
    void setTextColour(const QColor& colour) override;
    void drawText(const QPoint& topLeft, const QString& text) override;

private:
    QPainter& painter_;
    QSize size_;
    // The current font's ascent, measured once per font: a text is placed
    // by its top, the painter draws it at its baseline.
    int ascent_;
};

} // namespace kiv
