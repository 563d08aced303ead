#include "platform/ruffle/FlashPageHost.h"

namespace kiv::ruffle {

void FlashPageHost::pageReady()
{
    if (onReady)
        onReady();
}

void FlashPageHost::stateChanged(uint applied, int readyState, int totalFrames, int currentFrame, bool playing)
{
    if (onState)
        onState({applied, readyState, totalFrames, currentFrame, playing});
}

} // namespace kiv::ruffle
