#pragma once

#include "KivExport.h"

#include <QString>

namespace kiv {

// The folder of the library's shared object, below which its backend modules
// are (in a folder of their own) and from which a path leads to its installed
// data: the folder of the program itself when the program links the library
// in. "" when it cannot be told.
KIV_EXPORT QString LibraryFolder();

} // namespace kiv
