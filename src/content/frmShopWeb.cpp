#include "content/frmShopWeb.h"

#include "common/TitleManifest.h"
#include "common/kivFile.h"
#include "common/kivSort.h"

#include <QDir>

namespace kiv {
namespace {

const QString kBackground = QStringLiteral("data3\\ax_console_2_shop.kiv");

using Kind = TitleRequirement::Kind;
const TitleManifest::Entries requirements{
    QStringLiteral("frmShopWeb"),
    {
        {Kind::Picture,
         kBackground,
         {},
         QStringLiteral("frmShopWeb"),
         QStringLiteral("the shop window does not open; the error reaches the caller")},
    }};

} // namespace

frmShopWeb::frmShopWeb(QWidget* owner) : PagingWebWindow(owner)
{
    setWindowTitle(QStringLiteral("Shop"));
}

void frmShopWeb::start(KIVDatabase*, const QString& pApppath, const QString& pShopDir, const QString& pFileWildCard)
{
    // Names match the pattern without regard to case, as on the titles'
    // original file system; the folder lists them in no fixed order.
    const QStringList names = QDir(LocalPath(pApppath + pShopDir))
                                  .entryList({QStringLiteral("*") + pFileWildCard}, QDir::Files, QDir::NoSort);
    pages_.clear();
    for (const QString& name : names)
        pages_.append(pApppath + pShopDir + name);
    if (pages_.isEmpty())
        return;
    SortStrings(pages_, 0, pages_.size() - 1);
    loadPagingSkin(pApppath, kBackground);
    showPageAt(0);
    showModal();
}

bool frmShopWeb::showPrevious()
{
    return showPageAt(current_ - 1);
}

bool frmShopWeb::showNext()
{
    return showPageAt(current_ + 1);
}

bool frmShopWeb::showPageAt(qsizetype index)
{
    if (index < 0 || index >= pages_.size())
        return false;
    current_ = index;
    showPage(LocalPath(pages_[index]));
    return true;
}

} // namespace kiv
