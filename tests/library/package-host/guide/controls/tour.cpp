#include "Controls.h"

#include <KIVCommon2/video/videoNav.h>

#include <cstdio>

// The virtual tour: the control lists the places and moves; the host plays
// each place's video and greys the ways that lead nowhere.
void placeTour(QWidget& screen, const QString& appPath)
{
    auto* tour = new kiv::videoNav(&screen);
    tour->setGeometry(680, 0, 120, 200);
    tour->setVidPath("3\\"); // the videos 3\v1.kiv, 3\v2.kiv, ...
    tour->setVidExt(".kiv");
    tour->setSTablePrefix("videotour");
    // Connected directly: the arguments are the control's own.
    QObject::connect(tour, &kiv::videoNav::videoChange,
                     [](QString& video, bool& up, bool& down, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&,
                        QString& soundFX) {
                         std::printf("tour: %s, up %d, down %d, sound '%s'\n", qPrintable(video.section('/', -1)), up,
                                     down, qPrintable(soundFX));
                     });
    tour->start(appPath); // moves to the first place
    if (tour->canGoUp())
        tour->goUp();
}
