#include "content/frmInfoWeb.h"

#include "common/kivFile.h"
#include "content/InfoPageSkin.h"

namespace kiv {

class frmInfoWebPrivate {};

frmInfoWeb::frmInfoWeb(QWidget* owner)
    : WebPageWindow(Placement::CentredOnScreen, InfoPageSkin::kCloseAt, owner), d(std::make_unique<frmInfoWebPrivate>())
{
    setWindowTitle(QStringLiteral("Information"));
}

void frmInfoWeb::start(KIVDatabase*, const QString& pApppath, const QString& pWebPage)
{
    loadSkin(pApppath, InfoPageSkin::kInfoBackground, InfoPageSkin::kCloseUp, InfoPageSkin::kCloseDown);
    showPage(LocalPath(pApppath + pWebPage));
}

frmInfoWeb::~frmInfoWeb() = default;

} // namespace kiv
