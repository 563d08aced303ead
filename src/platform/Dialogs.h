#pragma once

#include "KivExport.h"
#include "Service.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kiv {

// The system's file-open and colour dialogs, through which the user picks a
// picture of their own and a colour.
class KIV_EXPORT Dialogs : public ServiceInterface {
public:
    // One entry of a file dialog's list of file types: the text the user
    // reads and the name patterns of the files it shows ("*.bmp"; "*" for
    // every file). Patterns match without regard to case.
    struct FileType {
        QString description;
        QStringList patterns;
    };
    struct OpenFileRequest {
        QString title;
        // The first type is the one chosen when the dialog opens.
        QList<FileType> types;
        // The folder the dialog shows first; "" for the dialog's own choice.
        QString folder;
    };

    // Ask the user, in a dialog owned by `owner`, for one existing file: the
    // dialog accepts only the name of a file that exists in a folder that
    // exists. The file's local path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(QWidget* owner, const OpenFileRequest& request) = 0;

    // Ask the user for a colour, with `initial` chosen when the dialog
    // opens. The colour (opaque), or nothing when the user cancelled.
    virtual std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial) = 0;
};

} // namespace kiv
