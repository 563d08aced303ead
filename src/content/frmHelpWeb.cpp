#include "content/frmHelpWeb.h"

#include "common/TitleManifest.h"
#include "common/kivFile.h"
#include "content/InfoPageSkin.h"

namespace kiv {
namespace {

const QString kBackground = QStringLiteral("data3\\ax_console_7_guide.kiv");

using Kind = TitleRequirement::Kind;
const TitleManifest::Entries requirements{
    {Kind::Picture, kBackground, {}, QStringLiteral("frmHelpWeb"), InfoPageSkin::kWhenMissing},
};

} // namespace

frmHelpWeb::frmHelpWeb(QWidget* owner) : WebPageWindow(Placement::CentredOnOwner, InfoPageSkin::kCloseAt, owner)
{
    setWindowColour(Qt::white);
}

void frmHelpWeb::start(KIVDatabase*, const QString& pApppath, const QString& pWebPage)
{
    loadSkin(pApppath, kBackground, InfoPageSkin::kCloseUp, InfoPageSkin::kCloseDown);
    showPage(LocalPath(pApppath + pWebPage));
    showModal();
}

} // namespace kiv
