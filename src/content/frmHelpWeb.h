#pragma once

#include "../platform/KivExport.h"

#include "WebPageWindow.h"
#include <memory>

namespace kiv {

class frmHelpWebPrivate;

class KIVDatabase;

// The help ("guide") window that other windows open with a page of their
// own: centred on its owner, on white.
class KIV_EXPORT frmHelpWeb : public WebPageWindow {
    Q_OBJECT
public:
    explicit frmHelpWeb(QWidget* owner = nullptr);
    ~frmHelpWeb() override;

    // Load the skin of the title in `pApppath`, show its page `pWebPage`
    // (relative to the title folder, "help\print.htm"; a missing page shows
    // the browser's own notice) and the window, modally; returns when the
    // user has closed it. `pDB` is not used and may be nullptr. KivError
    // when a skin picture cannot be loaded.
    void start(KIVDatabase* pDB, const QString& pApppath, const QString& pWebPage);

private:
    // Empty today: what the class comes to hold goes here, not into this header.
    std::unique_ptr<frmHelpWebPrivate> const d;
};

} // namespace kiv
