#pragma once

#include "../platform/KivExport.h"
#include <memory>

#include "../common/KivWindow.h"

namespace kiv {

class WebPageWindowPrivate;

class WebView;

// The base of the windows that show the title's HTML pages: 576 x 496 with
// rounded corners, a browser area at (44, 39), 485 x 365, hidden until a
// page is asked for, and a close button ("close_up", "close_down") that
// plays the click "g1_s11", waits for it and closes the window. The window
// itself offers no navigation: the page shows as the browser renders it,
// and the user may follow its links.
class KIV_EXPORT WebPageWindow : public KivWindow {
    Q_OBJECT
public:
    WebView& browser() const;

protected:
    WebPageWindow(Placement placement, QPoint closeAt, QWidget* owner);
    ~WebPageWindow() override;

    // Load the background and the close button's pictures of the title in
    // `appPath` (KivError when one cannot be loaded).
    void loadSkin(const QString& appPath, const QString& background, const QString& closeUp, const QString& closeDown);
    // Show the page at `localPath` ("": the empty page) and the browser.
    void showPage(const QString& localPath);

private:
    friend class WebPageWindowPrivate;
    std::unique_ptr<WebPageWindowPrivate> const d;
};

} // namespace kiv
