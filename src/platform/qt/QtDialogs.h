#pragma once

#include "platform/Dialogs.h"

namespace kiv {

// The file-open and colour dialogs on QFileDialog and QColorDialog, shown
// modally through the message presenter like every window of the library.
class QtDialogs : public Dialogs {
public:
    std::optional<QString> openFile(QWidget* owner, const OpenFileRequest& request) override;
    std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial) override;
};

} // namespace kiv
