#include "content/frmWeb.h"

#include "common/TitleManifest.h"
#include "sound/ClassSponsor.h"

namespace kiv {
namespace {

const QString kTeamBackground = QStringLiteral("data3\\ax_console_2_teammess.kiv");
const QString kSponsorBackground = QStringLiteral("data3\\ax_console_2_sponsmess.kiv");

using Kind = TitleRequirement::Kind;
const QString kWhenMissing = QStringLiteral("the message window does not open; from the settings menu the error is "
                                            "reported, else it reaches the caller");
const TitleManifest::Entries requirements{
    QStringLiteral("frmWeb"),
    {
        {Kind::Picture, kTeamBackground, {}, QStringLiteral("frmWeb"), kWhenMissing},
        {Kind::Picture, kSponsorBackground, {}, QStringLiteral("frmWeb"), kWhenMissing},
    }};

} // namespace

frmWeb::frmWeb(QWidget* owner) : PagingWebWindow(owner)
{
    setWindowTitle(QStringLiteral("Web page"));
}

frmWeb::~frmWeb() = default;

void frmWeb::start(KIVDatabase& pDB, const QString& pApppath, qint32 pID)
{
    sponsor_ = std::make_unique<ClassSponsor>();
    showPage(sponsor_->start(pDB, pID, pApppath));
    loadPagingSkin(pApppath, pID == 1 ? kTeamBackground : kSponsorBackground);
}

bool frmWeb::showPrevious()
{
    if (!sponsor_ || !sponsor_->canMovePrev())
        return false;
    // The page file now holds the older message; it shows under the same
    // path, and the browser reads it again.
    showPage(sponsor_->movePrev());
    return true;
}

bool frmWeb::showNext()
{
    if (!sponsor_ || !sponsor_->canMoveNext())
        return false;
    showPage(sponsor_->moveNext());
    return true;
}

} // namespace kiv
