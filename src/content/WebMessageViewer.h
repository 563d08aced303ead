#pragma once

#include "sound/MessageViewer.h"

namespace kiv {

// Shows a set of messages in the message window, frmWeb.
class WebMessageViewer : public MessageViewer {
public:
    void showMessages(QWidget* owner, KIVDatabase& db, const QString& appPath, qint32 setNumber, bool modal) override;
};

} // namespace kiv
