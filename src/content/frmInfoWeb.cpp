#include "content/frmInfoWeb.h"

#include "common/TitleManifest.h"
#include "common/kivFile.h"
#include "content/InfoPageSkin.h"

namespace kiv {
namespace {

const QString kBackground = QStringLiteral("data3\\ax_console_7_web.kiv");

using Kind = TitleRequirement::Kind;
const TitleManifest::Entries requirements{
    {Kind::Picture, kBackground, {}, QStringLiteral("frmInfoWeb"), InfoPageSkin::kWhenMissing},
};

} // namespace

frmInfoWeb::frmInfoWeb(QWidget* owner) : WebPageWindow(Placement::CentredOnScreen, InfoPageSkin::kCloseAt, owner) {}

void frmInfoWeb::start(KIVDatabase*, const QString& pApppath, const QString& pWebPage)
{
    loadSkin(pApppath, kBackground, InfoPageSkin::kCloseUp, InfoPageSkin::kCloseDown);
    showPage(LocalPath(pApppath + pWebPage));
}

} // namespace kiv
