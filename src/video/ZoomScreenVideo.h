#pragma once

#include "common/VideoZoom.h"

namespace kiv {

// A single video in frmZoomScreen, as a list of one item.
class ZoomScreenVideo : public VideoZoom {
public:
    void zoomVideo(QWidget* owner, KIVDatabase& db, const QString& appPath, const QString& dataPath,
                   const QString& mediaPath, const QString& fileName, const QString& playingSound,
                   const QString& pausedSound) override;
};

} // namespace kiv
