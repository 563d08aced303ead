#pragma once

#include "platform/Service.h"

#include <QString>

class QWidget;

namespace kiv {

class KIVDatabase;

// Shows one video of a title in the zoom screen. That window belongs to the
// video subsystem above the Strings control, so Strings reaches it through
// this service; the standard one opens frmZoomScreen.
class VideoZoom : public ServiceInterface {
public:
    // Show the video `fileName` of the folder `mediaPath` + "v" under
    // `dataPath` (the title folder `appPath` when empty) in a zoom screen
    // owned by `owner`, with the skin of `appPath` and the texts and disc
    // locations of `db`; `playingSound` and `pausedSound` are looped on the
    // ambience channel while the video plays and rests. Modal: returns when
    // the user has closed the window. KivError when the window cannot open.
    virtual void zoomVideo(QWidget* owner, KIVDatabase& db, const QString& appPath, const QString& dataPath,
                           const QString& mediaPath, const QString& fileName, const QString& playingSound,
                           const QString& pausedSound) = 0;
};

} // namespace kiv
