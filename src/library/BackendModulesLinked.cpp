// The backend modules' tables of a program that links the backends in (the
// tests): the same tables the modules give, without loading them.
#include "library/BackendModule.h"
#include "platform/BackendEntries.h"

namespace kiv {

const BackendModuleTable* linkedBackendModule(const QString& name)
{
    if (name == QLatin1String("mpv"))
        return kivMpvModule();
    if (name == QLatin1String("web"))
        return kivWebModule();
    return nullptr;
}

} // namespace kiv
