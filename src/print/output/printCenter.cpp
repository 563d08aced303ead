#include "print/output/printCenter.h"

#include "common/TitleManifest.h"

namespace kiv {
namespace {

// A control a host places; what it shows comes from its host's calls.
const TitleManifest::PlacedEntries placedControl{printCenter::staticMetaObject};

} // namespace

printCenter::printCenter(QWidget* parent) : QWidget(parent)
{
    hide();
}

void printCenter::printPreview(QString&, QString&) {}

} // namespace kiv
