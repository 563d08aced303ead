#include "content/WebMessageViewer.h"

#include "common/ScopedWindow.h"
#include "content/frmWeb.h"

#include <memory>

namespace kiv {

void WebMessageViewer::showMessages(QWidget* owner, KIVDatabase& db, const QString& appPath, qint32 setNumber,
                                    bool modal)
{
    if (modal) {
        const ScopedWindow<frmWeb> window(owner);
        window->start(db, appPath, setNumber);
        window->showModal();
        return;
    }
    // The messages are read by start(); the open window needs the
    // connection no more, and goes when the user closes it.
    auto window = std::make_unique<frmWeb>(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->start(db, appPath, setNumber);
    window.release()->showModeless();
}

} // namespace kiv
