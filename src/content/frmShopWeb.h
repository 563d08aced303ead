#pragma once

#include "../platform/KivExport.h"

#include "PagingWebWindow.h"

#include <QStringList>
#include <memory>

namespace kiv {

class frmShopWebPrivate;

class KIVDatabase;

// The shop window: pages through every file of the title's shop folder
// that matches a pattern, in sorted order.
class KIV_EXPORT frmShopWeb : public PagingWebWindow {
    Q_OBJECT
public:
    explicit frmShopWeb(QWidget* owner = nullptr);
    ~frmShopWeb() override;

    // Find the pages "*" + pFileWildCard in pApppath + pShopDir ("shop\",
    // ".htm"), show the first by name, and the window modally; returns when
    // the user has closed it. Without a page nothing is shown. `pDB` is
    // not used and may be nullptr. KivError when a skin picture cannot be
    // loaded.
    void start(KIVDatabase* pDB, const QString& pApppath, const QString& pShopDir, const QString& pFileWildCard);

protected:
    bool showPrevious() override;
    bool showNext() override;

private:
    bool showPageAt(qsizetype index);

    friend class frmShopWebPrivate;
    std::unique_ptr<frmShopWebPrivate> const d;
};

} // namespace kiv
