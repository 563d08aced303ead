#pragma once

#include <QString>

namespace kiv {

// A backend of the library built as a module of its own
// (libKIVCommon2-<name>.so, installed beside the library), for the backends
// whose third-party libraries would slow every title's start: they are
// loaded when first used. The module stays loaded for the life of the
// process.
class BackendModule {
public:
    // The entry `function` of module `name`, or nullptr when the module is
    // missing or cannot be loaded (its libraries are not installed); the
    // reason is told on stderr once per module.
    static void* entry(const QString& name, const char* function);
};

// The object an entry returns, made by the backend linked into this
// program when there is one (`linked`, a weak reference: the tests link
// every backend), else by the module's entry of the same name.
template <class Interface>
Interface* makeFromBackend(Interface* (*linked)(), const QString& module, const char* function)
{
    if (linked)
        return linked();
    using Make = Interface* (*)();
    const auto make = reinterpret_cast<Make>(BackendModule::entry(module, function));
    return make ? make() : nullptr;
}

} // namespace kiv
