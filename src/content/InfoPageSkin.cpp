#include "content/InfoPageSkin.h"

#include "content/Manifests.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmInfoWeb, frmHelpWeb");

} // namespace

const TitleManifest::Entries& manifests::infoPageSkin()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("frmInfoWeb, frmHelpWeb"),
        {
            {Kind::Picture,
             InfoPageSkin::kInfoBackground,
             {},
             QStringLiteral("frmInfoWeb"),
             InfoPageSkin::kWhenMissing},
            {Kind::Picture,
             InfoPageSkin::kHelpBackground,
             {},
             QStringLiteral("frmHelpWeb"),
             InfoPageSkin::kWhenMissing},
            {Kind::Picture, InfoPageSkin::kCloseUp, {}, kComponent, InfoPageSkin::kWhenMissing},
            {Kind::Picture, InfoPageSkin::kCloseDown, {}, kComponent, InfoPageSkin::kWhenMissing},
        }};
    return requirements;
}
} // namespace kiv
