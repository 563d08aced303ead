#pragma once

#include "KivExport.h"

#include <QString>

namespace kiv {

// The folder of the library's shared object, where its backend modules and
// (by a path from there) its installed data are: the folder of the program
// itself when the program links the library in. "" when it cannot be told.
KIV_EXPORT QString LibraryFolder();

} // namespace kiv
