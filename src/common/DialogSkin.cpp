#include "common/DialogSkin.h"

#include "common/Manifests.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmMsgBox, frmGuideJump");
const QString kWhenMissing = QStringLiteral("the message box falls back to a plain system box; the guide prompt "
                                            "reports an unexpected error and the guide is not offered");

} // namespace

const TitleManifest::Entries& manifests::dialogSkin()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("frmMsgBox, frmGuideJump"),
        {
            {Kind::Picture, DialogSkin::kButtons[0].second, {}, kComponent, kWhenMissing},
            {Kind::Picture, DialogSkin::kButtons[1].second, {}, kComponent, kWhenMissing},
            {Kind::Picture, DialogSkin::kButtons[2].second, {}, kComponent, kWhenMissing},
            {Kind::Picture, DialogSkin::kButtons[3].second, {}, kComponent, kWhenMissing},
        }};
    return requirements;
}
} // namespace kiv
