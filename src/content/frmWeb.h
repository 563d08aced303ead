#pragma once

#include "../platform/KivExport.h"

#include "PagingWebWindow.h"

#include <memory>

namespace kiv {

class frmWebPrivate;

class ClassSponsor;
class KIVDatabase;

// The message window: pages through the team messages or the sponsor
// message of a title, newest first, through a ClassSponsor that writes each
// message as a page file. A set without messages shows the empty page.
class KIV_EXPORT frmWeb : public PagingWebWindow {
    Q_OBJECT
public:
    explicit frmWeb(QWidget* owner = nullptr);
    ~frmWeb() override;

    // Show the newest message of set `pID` (1 team messages, 2 the sponsor
    // message), read through `pDB`, on the skin of the title in `pApppath`.
    // The window is not shown: its caller shows it. KivError when a skin
    // picture cannot be loaded.
    void start(KIVDatabase& pDB, const QString& pApppath, qint32 pID);

protected:
    bool showPrevious() override;
    bool showNext() override;

private:
    friend class frmWebPrivate;
    std::unique_ptr<frmWebPrivate> const d;
};

} // namespace kiv
