#pragma once

#include "KivExport.h"

namespace kiv {
class FlashPlayers;
class MediaPlayers;
class WebViewFactory;

// What a backend module (libKIVCommon2-mpv.so, libKIVCommon2-web.so) hands
// the library: the factories of the services it implements, with the
// version and build of the library it was compiled for. A module uses the
// library's internals (its classes' layouts, vtables and meta objects), so
// the library takes a table only from a module of its own version and
// build, and falls back to the lighter implementation otherwise.
struct BackendModuleTable {
    // The layout of this table, kBackendTableLayout; the fields below it
    // are read only where it matches.
    int layout;
    // The version of KIVCommon2 ("major.minor.patch") the module was built
    // against, and the build it comes from (KIV_BUILD_ID of its build tree).
    const char* libraryVersion;
    const char* buildId;
    // Each makes its service's standard implementation, which the caller
    // owns, or returns nullptr where the backend cannot run in this
    // process; a factory the module does not provide is nullptr.
    MediaPlayers* (*makeMediaPlayers)();
    WebViewFactory* (*makeWebViews)();
    FlashPlayers* (*makeFlashPlayers)();
};

inline constexpr int kBackendTableLayout = 1;

// The version and build of the library being compiled, for the modules'
// tables and the library's check of them (KIV_LIBRARY_VERSION and
// KIV_BUILD_ID are defined for the files that make or check a table).
#define KIV_BACKEND_MODULE_IDENTITY kiv::kBackendTableLayout, KIV_LIBRARY_VERSION, KIV_BUILD_ID

} // namespace kiv

// The one entry of each module: its table, for the life of the process.
extern "C" {
KIV_EXPORT const kiv::BackendModuleTable* kivMpvModule();
KIV_EXPORT const kiv::BackendModuleTable* kivWebModule();
}
