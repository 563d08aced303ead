#include "platform/LibraryFolder.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace kiv {

QString LibraryFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

} // namespace kiv
