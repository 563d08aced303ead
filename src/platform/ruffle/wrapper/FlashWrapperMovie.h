#pragma once

#include <QByteArray>

namespace kiv::ruffle {

// The movie the Flash player page runs in Ruffle: it loads the title's
// animation into a child clip and lets the page's script drive it, since
// Ruffle has no frame control of its own. ActionScript 2, so that it can
// hold the animations of the titles' time.
//
// Parameters (FlashVars): kivMovie, the animation's address; kivScaleX and
// kivScaleY, the child clip's scale in percent (the page stretches the
// wrapper's stage of kStagePixels square over the animation's stage).
//
// Callbacks for the page (ExternalInterface), frames counted from 0:
//   TotalFrames(), CurrentFrame(), IsPlaying(), Play(), StopPlay(),
//   GotoFrame(frame) (keeps playing if it was).
// Calls to the page: kivWrapperReady() once the callbacks are there;
// kivFlashChanged(current, total, framesLoaded, playing, loaded, failed)
// whenever one of them changes.
//
// ActionScript 2 cannot ask a clip whether it plays, and an animation may
// stop or play itself: the wrapper watches the frame at every frame tick
// and takes a moving frame for playing, a still one for stopped, but
// believes its own Play and GotoFrame for the two ticks after them.
QByteArray flashWrapperMovie();

inline constexpr int kStagePixels = 100;

} // namespace kiv::ruffle
