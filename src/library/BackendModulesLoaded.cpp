// The shared library and the tools link no backend in: the shared library
// loads the modules from its folder, the tools never use them.
#include "library/BackendModule.h"

namespace kiv {

const BackendModuleTable* linkedBackendModule(const QString&)
{
    return nullptr;
}

} // namespace kiv
