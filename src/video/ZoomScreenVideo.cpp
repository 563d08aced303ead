#include "video/ZoomScreenVideo.h"

#include "common/ScopedWindow.h"
#include "video/frmZoomScreen.h"

namespace kiv {

void ZoomScreenVideo::zoomVideo(QWidget* owner, KIVDatabase& db, const QString& appPath, const QString& dataPath,
                                const QString& mediaPath, const QString& fileName, const QString& playingSound,
                                const QString& pausedSound)
{
    typeScreen video{{{QString(), QStringLiteral("v"), fileName, 0}}, 1};
    float position = 0;
    const ScopedWindow<frmZoomScreen> window(owner);
    window->start(db, appPath, dataPath, video, position, mediaPath, playingSound, pausedSound);
}

} // namespace kiv
