#include "library/BackendModule.h"

#include "platform/LibraryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <cstdio>
#include <map>
#include <memory>

namespace kiv {
namespace {

// Qt WebEngine needs the application's OpenGL contexts shared, which must
// be asked before the application object is made; linked into a program,
// it asks as the program loads. Loaded later from the web module, it
// cannot, so the library asks in its place as it loads, and hosts need not.
void shareOpenGLContexts()
{
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(shareOpenGLContexts)

} // namespace

void* BackendModule::entry(const QString& name, const char* function)
{
    // QLibrary never unloads a module when it goes.
    static std::map<QString, std::unique_ptr<QLibrary>> modules;
    auto module = modules.find(name);
    if (module == modules.end()) {
        // The modules' private folder below the library's own.
        auto library = std::make_unique<QLibrary>(
            QDir(LibraryFolder()).filePath(QStringLiteral("KIVCommon2/libKIVCommon2-%1.so").arg(name)));
        if (!library->load()) {
            std::fprintf(stderr, "KIVCommon2: the %s backend is not available: %s\n", qPrintable(name),
                         qPrintable(library->errorString()));
            library.reset();
        }
        module = modules.emplace(name, std::move(library)).first;
    }
    return module->second ? reinterpret_cast<void*>(module->second->resolve(function)) : nullptr;
}

} // namespace kiv
