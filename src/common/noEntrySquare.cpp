#include "common/noEntrySquare.h"
#include "common/noEntrySquare_p.h"

#include "common/Manifests.h"
#include "common/kivPicture.h"
#include "common/noEntry.h"

#include <QPainter>

namespace kiv {
namespace {

} // namespace

// A control a host places; what it shows comes from its host's calls.
const TitleManifest::PlacedEntries& manifests::noEntrySquare()
{
    static const TitleManifest::PlacedEntries placedControl{noEntrySquare::staticMetaObject};
    return placedControl;
}

noEntrySquare::noEntrySquare(QWidget* parent) : NoEntrySign(parent), d(std::make_unique<noEntrySquarePrivate>())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize noEntrySquare::sizeHint() const
{
    return d->picture_.isNull() ? QSize(noEntry::kSize, noEntry::kSize) : d->picture_.size();
}

void noEntrySquare::start(const QString& pFN)
{
    startWaiting();
    d->picture_ = LoadPicture(pFN);
    resize(d->picture_.size());
    update();
}

void noEntrySquare::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, d->picture_);
}

const QPixmap& noEntrySquare::shownPicture() const
{
    return d->picture_;
}

noEntrySquare::~noEntrySquare() = default;

} // namespace kiv
