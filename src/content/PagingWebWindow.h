#pragma once

#include "../platform/KivExport.h"
#include <memory>

#include "WebPageWindow.h"

namespace kiv {

class PagingWebWindowPrivate;

class noEntry;

// The base of the windows that page through a sequence of pages: centred
// on the screen, with previous and next buttons (which play no sound) and a
// close button. At either end of the sequence the button shows a no-entry
// sign instead of moving; the sign goes when it reports finish. Whenever
// the window closes, the browser first shows the empty page.
class KIV_EXPORT PagingWebWindow : public WebPageWindow {
    Q_OBJECT
public:
    // The no-entry signs over the previous and next buttons.
    noEntry& previousSign() const;
    noEntry& nextSign() const;

protected:
    explicit PagingWebWindow(QWidget* owner);
    ~PagingWebWindow() override;

    // Load `background` and the buttons' pictures of the title in `appPath`
    // (KivError when one cannot be loaded).
    void loadPagingSkin(const QString& appPath, const QString& background);

    // Show the page before or after the current one; false, with nothing
    // changed, when there is none.
    virtual bool showPrevious() = 0;
    virtual bool showNext() = 0;

    void hideEvent(QHideEvent* event) override;

private:
    void turn(bool forward);

    friend class PagingWebWindowPrivate;
    std::unique_ptr<PagingWebWindowPrivate> const d;
};

} // namespace kiv
