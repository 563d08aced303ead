// A video backend module that this library must refuse: its table is of
// another layout, or it was built for another version or build of the
// library (MODULE_LAYOUT, MODULE_VERSION and MODULE_BUILD say which).
#include "platform/BackendEntries.h"

const kiv::BackendModuleTable* kivMpvModule()
{
    static const kiv::BackendModuleTable table{MODULE_LAYOUT, MODULE_VERSION, MODULE_BUILD, nullptr, nullptr, nullptr};
    return &table;
}
