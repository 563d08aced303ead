#include "common/noEntry.h"

#include "common/Manifests.h"

#include <QPainter>
#include <QPixmap>

namespace kiv {

class noEntryPrivate {};
namespace {

} // namespace

// A control a host places; what it shows comes from its host's calls.
const TitleManifest::PlacedEntries& manifests::noEntry()
{
    static const TitleManifest::PlacedEntries placedControl{noEntry::staticMetaObject};
    return placedControl;
}

QPixmap noEntry::picture()
{
    QPixmap sign(kSize, kSize);
    sign.fill(Qt::transparent);
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(5, 5, 52, 52);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(QColor(204, 16, 24));
    painter.drawEllipse(disc.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(14, 26, 34, 10));
    return sign;
}

noEntry::noEntry(QWidget* parent) : NoEntrySign(parent), d(std::make_unique<noEntryPrivate>())
{
    // The host may resize the control as it likes; it stays the size of the sign.
    setFixedSize(kSize, kSize);
    setMask(QRegion(5, 5, kSize - 3 - 5, kSize - 3 - 5, QRegion::Ellipse));
}

void noEntry::start()
{
    startWaiting();
}

void noEntry::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, picture());
}

noEntry::~noEntry() = default;

} // namespace kiv
