#include "content/frmHelpWeb.h"

#include "common/kivFile.h"
#include "content/InfoPageSkin.h"

namespace kiv {

class frmHelpWebPrivate {};

frmHelpWeb::frmHelpWeb(QWidget* owner)
    : WebPageWindow(Placement::CentredOnOwner, InfoPageSkin::kCloseAt, owner), d(std::make_unique<frmHelpWebPrivate>())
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

frmHelpWeb::~frmHelpWeb() = default;

} // namespace kiv
