#pragma once

#include "swf/NumberedMovie.h"

#include <QRect>
#include <functional>

class QWidget;

namespace kiv::test {

// The frame of `movie` that a Flash player shows in `widget`, where the
// player has the rectangle `playerArea`: the player page shows the movie's
// stage at its own shape, as large as fits, centred. -1 when no frame
// number can be read there.
int flashFrameShown(QWidget& widget, const QRect& playerArea, const swf::NumberedMovie& movie);

// Run the event loop until `reached` holds (checked at every millisecond)
// or `timeoutMs` has passed; whether it was reached. For states that come
// from a WebEngine page, which travel through many turns of the loop.
bool waitUntil(const std::function<bool()>& reached, int timeoutMs = 30000);

} // namespace kiv::test
