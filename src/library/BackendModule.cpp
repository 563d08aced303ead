#include "library/BackendModule.h"

#include "platform/BackendEntries.h"
#include "platform/LibraryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

#include <cstring>
#include <map>

namespace kiv {
namespace {

Q_LOGGING_CATEGORY(lcModules, "kiv.modules", QtWarningMsg)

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

struct ModuleEntry {
    const char* name;
    const char* entry;
};
constexpr ModuleEntry kModules[] = {{"mpv", "kivMpvModule"}, {"web", "kivWebModule"}};

const char* entryOf(const QString& name)
{
    for (const ModuleEntry& module : kModules) {
        if (name == QLatin1String(module.name))
            return module.entry;
    }
    return nullptr;
}

} // namespace

QString BackendModule::refusal(const BackendModuleTable& table)
{
    if (table.layout != kBackendTableLayout)
        return QStringLiteral("has a table of layout %1, this library reads layout %2")
            .arg(table.layout)
            .arg(kBackendTableLayout);
    if (std::strcmp(table.libraryVersion, KIV_LIBRARY_VERSION) != 0)
        return QStringLiteral("was built for KIVCommon2 %1, this is %2")
            .arg(QString::fromUtf8(table.libraryVersion), QStringLiteral(KIV_LIBRARY_VERSION));
    if (std::strcmp(table.buildId, KIV_BUILD_ID) != 0)
        return QStringLiteral("comes from build %1 of KIVCommon2, this library from build %2")
            .arg(QString::fromUtf8(table.buildId), QStringLiteral(KIV_BUILD_ID));
    return {};
}

const BackendModuleTable* BackendModule::load(const QString& name, const QString& file, const char* entry)
{
    // QLibrary never unloads a module when it goes; a refused module stays
    // loaded too, as its static objects may already be in use.
    QLibrary library(file);
    if (!library.load()) {
        qCWarning(lcModules, "the %s backend is not available: %s", qPrintable(name),
                  qPrintable(library.errorString()));
        return nullptr;
    }
    using Entry = const BackendModuleTable* (*)();
    const auto get = reinterpret_cast<Entry>(library.resolve(entry));
    if (!get) {
        qCWarning(lcModules, "the %s backend is not available: %s has no entry %s", qPrintable(name), qPrintable(file),
                  entry);
        return nullptr;
    }
    const BackendModuleTable* table = get();
    if (!table) {
        qCWarning(lcModules, "the %s backend is not available: %s gives no table", qPrintable(name), qPrintable(file));
        return nullptr;
    }
    const QString why = refusal(*table);
    if (!why.isEmpty()) {
        qCWarning(lcModules, "the %s backend is not available: %s %s", qPrintable(name), qPrintable(file),
                  qPrintable(why));
        return nullptr;
    }
    qCInfo(lcModules, "the %s backend is loaded from %s", qPrintable(name), qPrintable(file));
    return table;
}

const BackendModuleTable* BackendModule::table(const QString& name)
{
    static std::map<QString, const BackendModuleTable*> tables;
    auto known = tables.find(name);
    if (known != tables.end())
        return known->second;
    const BackendModuleTable* table = linkedBackendModule(name);
    if (table) {
        const QString why = refusal(*table);
        if (!why.isEmpty()) {
            qCWarning(lcModules, "the %s backend linked in is not used: it %s", qPrintable(name), qPrintable(why));
            table = nullptr;
        }
    } else if (const char* entry = entryOf(name)) {
        // The modules have a private folder below the library's own.
        table = load(name, QDir(LibraryFolder()).filePath(QStringLiteral("KIVCommon2/libKIVCommon2-%1.so").arg(name)),
                     entry);
    }
    tables.emplace(name, table);
    return table;
}

} // namespace kiv
