#pragma once

// The private part of frmPrintRoom, for the library and its tests only.
#include "print/frmPrintRoom.h"

namespace kiv {

class frmPrintRoomPrivate {
public:
    static frmPrintRoomPrivate& of(frmPrintRoom& control) { return *control.d; }
    static const frmPrintRoomPrivate& of(const frmPrintRoom& control) { return *control.d; }

    // The state of the page, for the tests: the kind and its
    // orientation (1 portrait, 2 landscape; 0 before start), the full path
    // of the background ("" for none), the text colour, and the preview as
    // last composed.
    qint32 printKind() const;
    qint32 orientation() const;
    QString backgroundPath() const { return backgroundPath_; }
    QColor textColour() const;
    const QImage& preview() const;

    KIVDatabase db_;
    QString language_;
    std::unique_ptr<Recordset> captions_;
    const PrintKind* kind_ = nullptr;
    std::unique_ptr<PageContent> page_;
    QString backgroundPath_;
    bool newBackground_ = true;
    bool reverse_ = false;

    PreviewBox* preview_;
    kivScrollbox* backgrounds_;
    kivScrollbox* months_;
    kivScrollbox* years_;
    QTextEdit* message_;
    kivButton* reverseButton_;
    QLabel* reverseLabel_;
    kivButton* printButton_;
    kivButton* fontButton_;
    kivButton* closeButton_;
};

} // namespace kiv
