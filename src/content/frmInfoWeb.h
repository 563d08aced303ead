#pragma once

#include "../platform/KivExport.h"

#include "WebPageWindow.h"
#include <memory>

namespace kiv {

class frmInfoWebPrivate;

class KIVDatabase;

// The information window behind InfoWeb: one page of the title, centred on
// the screen on black.
class KIV_EXPORT frmInfoWeb : public WebPageWindow {
    Q_OBJECT
public:
    explicit frmInfoWeb(QWidget* owner = nullptr);
    ~frmInfoWeb() override;

    // Load the skin of the title in `pApppath` and show its page
    // `pWebPage` (relative to the title folder, "help\info.htm"). The
    // window is not shown: its caller shows it. `pDB` is not used and may
    // be nullptr. KivError when a skin picture cannot be loaded.
    void start(KIVDatabase* pDB, const QString& pApppath, const QString& pWebPage);

private:
    // Empty today: what the class comes to hold goes here, not into this header.
    std::unique_ptr<frmInfoWebPrivate> const d;
};

} // namespace kiv
