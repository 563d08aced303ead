#pragma once

#include "platform/webengine/LocalFileFilter.h"

namespace kiv::ruffle {

// The request filter of one Flash player page: the player page's own
// folder and the folder of the animation in play are allowed, nothing
// else (see webengine::LocalFileFilter).
class FlashRequestFilter : public webengine::LocalFileFilter {
    Q_OBJECT
public:
    using LocalFileFilter::LocalFileFilter;
};

} // namespace kiv::ruffle
