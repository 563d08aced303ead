#pragma once

namespace kiv {

class KIVVideoPlayer;

// Makes the video player known to screen readers: an animation named by
// its accessibleName (else "Video"), its state (playing, paused, stopped)
// as its description and its position as its value, and tells readers of
// each change of state. Called by each player as it is made.
void MakeAccessible(KIVVideoPlayer& player);

} // namespace kiv
