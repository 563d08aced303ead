#pragma once

#include "../platform/KivExport.h"

#include "GameWindow.h"

#include <QStringList>
#include <memory>

namespace kiv {

class frmKIVPicturesPrivate;

class StretchedPicture;
class noEntry;

// The picture gallery: pages through a list of picture files one at a
// time, each stretched to fill the picture area, with previous, next and
// close buttons, and a no-entry sign on a button that cannot go further.
class KIV_EXPORT frmKIVPictures : public GameWindow {
    Q_OBJECT
public:
    explicit frmKIVPictures(QWidget* owner = nullptr);
    ~frmKIVPictures() override;

    // On the first call only: keep the title folder and load the skin
    // (KivError when a picture of it cannot be loaded). Later calls,
    // whatever their folder, change nothing.
    void start(const QString& pApppath);
    // Copy the list of picture files (full paths; picture 1 first), show
    // picture `pCurrentPic` and the window modally; returns when the window
    // is closed. A number outside the list or a first picture that cannot
    // be loaded ends it at once, without showing the window.
    void showPics(const QStringList& pPics, qint32 pCurrentPic);
    // Show the next picture; false at the last one. A picture that cannot
    // be loaded shows an empty area, and paging goes on.
    bool showNextPic();
    // Show the previous picture; false at the first one.
    bool showPrevPic();

private:
    // Load picture `number` of the list (KivError when it cannot be).
    void loadPicture(qint32 number);
    bool step(qint32 by);
    void refuse(noEntry* sign);

    friend class frmKIVPicturesPrivate;
    std::unique_ptr<frmKIVPicturesPrivate> const d;
};

} // namespace kiv
