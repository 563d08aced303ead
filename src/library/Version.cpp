#include "KIVCommon2/Version.h"

namespace kiv {

const char* libraryVersion()
{
    return KIV_VERSION_STRING;
}

} // namespace kiv
