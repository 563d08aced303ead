#pragma once

#include <QString>

namespace kiv::ruffle {

// The folder of the Flash player page's files: the page
// (flash-player.html), the wrapper movie (kiv-flash-wrapper.swf) and
// Ruffle (ruffle/, the npm package's files). The build lays it out in the
// build tree, `cmake --install` beside the library, under
// share/KIVCommon2/flash. Looked for, in this order:
//   - where the environment variable KIV_FLASH_RUNTIME names a folder, only there;
//   - that folder of the installation the library was loaded from;
//   - the build tree's, for a library (or a program linking it in) that
//     lies in a build tree.
class FlashRuntime {
public:
    // The first complete folder; "" when there is none.
    static QString folder();
    // Why there is none, "" when there is one.
    static QString problem();

    static QString pageFile() { return QStringLiteral("flash-player.html"); }
    static QString wrapperFile() { return QStringLiteral("kiv-flash-wrapper.swf"); }
};

} // namespace kiv::ruffle
