#include "print/output/printCenter.h"

#include "print/output/Manifests.h"

namespace kiv {
namespace {

} // namespace

// A control a host places; what it shows comes from its host's calls.
const TitleManifest::PlacedEntries& manifests::printCenter()
{
    static const TitleManifest::PlacedEntries placedControl{printCenter::staticMetaObject};
    return placedControl;
}

printCenter::printCenter(QWidget* parent) : QWidget(parent)
{
    hide();
}

void printCenter::printPreview(QString&, QString&) {}

} // namespace kiv
