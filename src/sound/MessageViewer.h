#pragma once

#include "platform/Service.h"

#include <QString>

class QWidget;

namespace kiv {

class KIVDatabase;

// Opens the window that pages through one set of a title's messages. That
// window belongs to the web pages above the sound channels, so the sound
// control reaches it through this service; the standard one opens frmWeb.
class MessageViewer : public ServiceInterface {
public:
    // Show set `setNumber` (1 team messages, 2 the sponsor message) of the
    // title in `appPath`, read through `db`, in a window owned by `owner`.
    // Modal: returns when the user has closed the window. Otherwise it
    // returns at once and the window stays until the user closes it.
    // KivError when the window's skin cannot be loaded.
    virtual void showMessages(QWidget* owner, KIVDatabase& db, const QString& appPath, qint32 setNumber,
                              bool modal) = 0;
};

} // namespace kiv
