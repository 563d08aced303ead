#include "content/frmShopWeb.h"
#include "content/frmShopWeb_p.h"

#include "common/kivFile.h"
#include "common/kivSort.h"
#include "content/Manifests.h"

#include <QDir>

namespace kiv {
namespace {

const QString kBackground = QStringLiteral("data3\\ax_console_2_shop.kiv");

using Kind = TitleRequirement::Kind;

} // namespace

const TitleManifest::Entries& manifests::frmShopWeb()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("frmShopWeb"),
        {
            {Kind::Picture,
             kBackground,
             {},
             QStringLiteral("frmShopWeb"),
             QStringLiteral("the shop window does not open; the error reaches the caller")},
        }};
    return requirements;
}

frmShopWeb::frmShopWeb(QWidget* owner) : PagingWebWindow(owner), d(std::make_unique<frmShopWebPrivate>())
{
    setWindowTitle(QStringLiteral("Shop"));
}

void frmShopWeb::start(KIVDatabase*, const QString& pApppath, const QString& pShopDir, const QString& pFileWildCard)
{
    // Names match the pattern without regard to case, as on the titles'
    // original file system; the folder lists them in no fixed order.
    const QStringList names = QDir(LocalPath(pApppath + pShopDir))
                                  .entryList({QStringLiteral("*") + pFileWildCard}, QDir::Files, QDir::NoSort);
    d->pages_.clear();
    for (const QString& name : names)
        d->pages_.append(pApppath + pShopDir + name);
    if (d->pages_.isEmpty())
        return;
    SortStrings(d->pages_, 0, d->pages_.size() - 1);
    loadPagingSkin(pApppath, kBackground);
    showPageAt(0);
    showModal();
}

bool frmShopWeb::showPrevious()
{
    return showPageAt(d->current_ - 1);
}

bool frmShopWeb::showNext()
{
    return showPageAt(d->current_ + 1);
}

bool frmShopWeb::showPageAt(qsizetype index)
{
    if (index < 0 || index >= d->pages_.size())
        return false;
    d->current_ = index;
    showPage(LocalPath(d->pages_[index]));
    return true;
}

frmShopWeb::~frmShopWeb() = default;

} // namespace kiv
