#include "platform/qt/DesktopDocumentOpener.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace kiv {
namespace {

constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;

} // namespace

int DesktopDocumentOpener::open(const QUrl& document)
{
    if (document.isLocalFile() && !QFileInfo::exists(document.toLocalFile()))
        return kFileNotFound;
    return QDesktopServices::openUrl(document) ? 0 : kNoAssociation;
}

} // namespace kiv
