#include "common/DialogSkin.h"

#include "common/TitleManifest.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmMsgBox, frmGuideJump");
const QString kWhenMissing = QStringLiteral("the message box falls back to a plain system box; the guide prompt "
                                            "reports an unexpected error and the guide is not offered");
const TitleManifest::Entries requirements{
    QStringLiteral("frmMsgBox, frmGuideJump"),
    {
        {Kind::Picture, DialogSkin::kButtons[0].second, {}, kComponent, kWhenMissing},
        {Kind::Picture, DialogSkin::kButtons[1].second, {}, kComponent, kWhenMissing},
        {Kind::Picture, DialogSkin::kButtons[2].second, {}, kComponent, kWhenMissing},
        {Kind::Picture, DialogSkin::kButtons[3].second, {}, kComponent, kWhenMissing},
    }};

} // namespace
} // namespace kiv
