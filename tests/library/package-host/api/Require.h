#pragma once

#include <cstdio>
#include <cstdlib>

namespace api {

// Ends the host with a message when `condition` is false.
inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "api-host: %s\n", what);
        std::exit(1);
    }
}

} // namespace api
