#pragma once

#include <QStringList>

namespace kiv {

// The columns ClassTour reads a place from: videoId, videoName, the ten
// links, invisible and soundFX.
const QStringList& TourColumns();

} // namespace kiv
