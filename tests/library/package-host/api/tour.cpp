/*
 * Checks ClassTour and videoNav against the videotour rows that writeTitle puts in the database:
 * place 1, Gate, with 2 in every direction column, and place 2, Hall, invisible and leading back
 * only by w. exerciseTour writes the two video files, reads the records through ClassTour and then
 * walks between the places with videoNav. writeTitle has to have run on the same folder before.
 */
#include "Api.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/video/ClassTour.h>
#include <KIVCommon2/video/videoNav.h>

#include <QDir>
#include <QFile>

using namespace kiv;

namespace api {
namespace {

// The videos of the two places of the title's tour.
void writeTour(const Title& title)
{
    QDir().mkpath(title.appPath + QStringLiteral("3"));
    for (const char* video : {"3/v1.kiv", "3/v2.kiv"}) {
        QFile file(title.appPath + QLatin1String(video));
        check(file.open(QIODevice::WriteOnly) && file.write("a video") == 7, "cannot write a tour video");
    }
}

void exerciseClassTour(const Title& title)
{
    KIVDatabase db;
    db.start(title.appPath);
    ClassTour tour;
    check(tour.start(db) == 1 && tour.start2(db, QStringLiteral("videotour")) == 1, "ClassTour::start");
    const QList<typeTour> places = tour.getAllVisibleRecords();
    // Hall is left out because its invisible column is 1, so one of the two rows remains.
    check(places.size() == 1 && places[0].videoName == QStringLiteral("Gate"), "ClassTour::getAllVisibleRecords");
    const typeTour hall = tour.getRecord(2);
    // Hall's NULL in nw comes back as kNoWay, and an id with no row, 9, gives a default typeTour.
    check(hall.invisible && hall.w == 1 && hall.nw == typeTour::kNoWay && tour.getRecord(9) == typeTour{},
          "ClassTour::getRecord");
}

void exerciseVideoNav(const Title& title)
{
    videoNav nav;
    MemoryPropertyBag screen;
    nav.readProperties(screen);
    nav.setVidPath(nav.VidPath());
    nav.setVidExt(nav.VidExt());
    nav.setSTablePrefix(nav.sTablePrefix());
    nav.writeProperties(screen);
    int changes = 0;
    QString sound;
    QObject::connect(
        &nav, &videoNav::videoChange,
        [&](QString&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, QString& soundFX) {
            ++changes;
            sound = soundFX;
        });
    // The handler has to be connected before this, because start itself moves to the first place
    // and raises videoChange once.
    nav.start(title.appPath);
    check(changes == 1 && sound == QStringLiteral("bell") && nav.getVideoID() == 1 &&
              nav.fn().endsWith(QStringLiteral("3/v1.kiv")),
          "videoNav::start");
    check(nav.canGoLeft() && nav.canGoRight() && nav.canGoUp() && nav.canGoDown() && nav.canGoNW() && nav.canGoSW() &&
              nav.canGoNE() && nav.canGoSE() && nav.canGoUpStairs() && nav.canGoDownStairs(),
          "videoNav::canGo");
    // goLeft is absent because it is the way back: each move goes from 1 to 2, and goLeft follows
    // Hall's w to 1, so the next move starts from Gate again.
    bool (videoNav::*const moves[])() = {&videoNav::goUp, &videoNav::goDown,     &videoNav::goRight,
                                         &videoNav::goNE, &videoNav::goSE,       &videoNav::goNW,
                                         &videoNav::goSW, &videoNav::goUpStairs, &videoNav::goDownStairs};
    for (bool (videoNav::*move)() : moves) {
        check((nav.*move)() && nav.getVideoID() == 2, "videoNav::go");
        check(nav.goLeft() && nav.getVideoID() == 1, "videoNav::goLeft");
    }
    nav.setFn(QStringLiteral("elsewhere.kiv"));
    check(nav.fn() == QStringLiteral("elsewhere.kiv"), "videoNav::fn");
    check(nav.sizeHint() == QSize(320, 240), "videoNav::sizeHint");
    nav.finish();
    // Gate's n still leads to 2, so the refusal comes from finish.
    check(!nav.goUp(), "videoNav::finish");
}

} // namespace

void exerciseTour(const Title& title)
{
    writeTour(title);
    exerciseClassTour(title);
    exerciseVideoNav(title);
}

} // namespace api
