#include "content/frmWeb.h"
#include "content/frmWeb_p.h"

#include "content/Manifests.h"
#include "sound/ClassSponsor.h"

namespace kiv {
namespace {

const QString kTeamBackground = QStringLiteral("data3\\ax_console_2_teammess.kiv");
const QString kSponsorBackground = QStringLiteral("data3\\ax_console_2_sponsmess.kiv");

using Kind = TitleRequirement::Kind;
const QString kWhenMissing = QStringLiteral("the message window does not open; from the settings menu the error is "
                                            "reported, else it reaches the caller");

} // namespace

const TitleManifest::Entries& manifests::frmWeb()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("frmWeb"),
        {
            {Kind::Picture, kTeamBackground, {}, QStringLiteral("frmWeb"), kWhenMissing},
            {Kind::Picture, kSponsorBackground, {}, QStringLiteral("frmWeb"), kWhenMissing},
        }};
    return requirements;
}

frmWeb::frmWeb(QWidget* owner) : PagingWebWindow(owner), d(std::make_unique<frmWebPrivate>())
{
    setWindowTitle(QStringLiteral("Web page"));
}

frmWeb::~frmWeb() = default;

void frmWeb::start(KIVDatabase& pDB, const QString& pApppath, qint32 pID)
{
    d->sponsor_ = std::make_unique<ClassSponsor>();
    showPage(d->sponsor_->start(pDB, pID, pApppath));
    loadPagingSkin(pApppath, pID == 1 ? kTeamBackground : kSponsorBackground);
}

bool frmWeb::showPrevious()
{
    if (!d->sponsor_ || !d->sponsor_->canMovePrev())
        return false;
    // The page file now holds the older message; it shows under the same
    // path, and the browser reads it again.
    showPage(d->sponsor_->movePrev());
    return true;
}

bool frmWeb::showNext()
{
    if (!d->sponsor_ || !d->sponsor_->canMoveNext())
        return false;
    showPage(d->sponsor_->moveNext());
    return true;
}

} // namespace kiv
