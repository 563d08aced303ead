#include "print/output/printCenter.h"

#include "print/output/Manifests.h"

namespace kiv {

class printCenterPrivate {};
namespace {

} // namespace

// A control a host places; what it shows comes from its host's calls.
const TitleManifest::PlacedEntries& manifests::printCenter()
{
    static const TitleManifest::PlacedEntries placedControl{printCenter::staticMetaObject};
    return placedControl;
}

printCenter::printCenter(QWidget* parent) : QWidget(parent), d(std::make_unique<printCenterPrivate>())
{
    hide();
}

void printCenter::printPreview(QString&, QString&) {}

printCenter::~printCenter() = default;

} // namespace kiv
