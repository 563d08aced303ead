#pragma once

#include "../KivExport.h"
#include "../Printer.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

namespace kiv::fake {

// What a fake print job was asked to do, kept for the test to read, also
// after the job is gone.
struct KIV_EXPORT FakePrintJobState {
    struct Picture {
        QImage picture;
        QRect target;
    };
    struct Text {
        QPoint topLeft;
        QString text;
        QFont font;
        QColor colour;
    };

    QWidget* owner = nullptr;
    // The orientation the job prints in (never PrinterOrientation).
    qint32 orientation = Printers::Portrait;
    QSize size;
    // The document steps in order: "beginDocument <name>", "beginPage",
    // "endPage", "endDocument", "abort"; drawing is "picture" and "text".
    QStringList steps;
    QList<Picture> pictures;
    QList<Text> texts;
    bool destroyed = false;
};

// A printer dialog answered by the test, and print jobs that record what
// they draw. A job destroyed before its document ended records "abort".
class KIV_EXPORT FakePrinters : public Printers {
public:
    std::unique_ptr<PrintJob> choosePrinter(QWidget* owner, qint32 orientation) override;
    void setPdfOutput(const QString& path, bool always) override;

    // The dialog's answer, and the printer's own orientation and its
    // printable area in portrait (landscape turns it).
    bool userChooses = true;
    qint32 printerOrientation = Portrait;
    QSize portraitSize{2000, 3000};
    // Document steps that fail in every job ("beginPage", ...).
    QSet<QString> failingSteps;

    int dialogs = 0;
    QString pdfPath;
    bool pdfAlways = false;
    // Every job handed out, oldest first.
    std::vector<std::shared_ptr<FakePrintJobState>> jobs;
};

} // namespace kiv::fake
