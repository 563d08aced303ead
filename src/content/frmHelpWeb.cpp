#include "content/frmHelpWeb.h"

#include "common/kivFile.h"
#include "content/InfoPageSkin.h"

namespace kiv {

frmHelpWeb::frmHelpWeb(QWidget* owner) : WebPageWindow(Placement::CentredOnOwner, InfoPageSkin::kCloseAt, owner)
{
    setWindowTitle(QStringLiteral("Help"));
    setWindowColour(Qt::white);
}

void frmHelpWeb::start(KIVDatabase*, const QString& pApppath, const QString& pWebPage)
{
    loadSkin(pApppath, InfoPageSkin::kHelpBackground, InfoPageSkin::kCloseUp, InfoPageSkin::kCloseDown);
    showPage(LocalPath(pApppath + pWebPage));
    showModal();
}

} // namespace kiv
