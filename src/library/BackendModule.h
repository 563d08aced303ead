#pragma once

#include <QString>

namespace kiv {

struct BackendModuleTable;

// A backend of the library built as a module of its own
// (libKIVCommon2-<name>.so, installed beside the library), for the backends
// whose third-party libraries would slow every title's start: it is loaded
// when first used, from the library's own folder, and stays loaded for the
// life of the process. A program that links the backends in (the tests)
// gets the same tables without loading anything (linkedBackendModule); they
// pass the same check.
class BackendModule {
public:
    // The table of module `name` ("mpv", "web"), or nullptr when the module
    // is missing, cannot be loaded or was built for another version or
    // build of the library; the reason is logged (kiv.modules) once per
    // module, and the caller uses its fallback.
    static const BackendModuleTable* table(const QString& name);

    // The table of the module file `file`, read through its entry `entry`
    // and checked as table() does; nullptr with the reason logged.
    static const BackendModuleTable* load(const QString& name, const QString& file, const char* entry);

    // Why this library may not use `table`, or "" when it may.
    static QString refusal(const BackendModuleTable& table);
};

// The table of module `name` when this program links the backend in,
// else nullptr. Defined once per kind of program: by the shared library and
// the tools (which load or lack the modules), and by the programs that link
// the backends in.
const BackendModuleTable* linkedBackendModule(const QString& name);

} // namespace kiv
