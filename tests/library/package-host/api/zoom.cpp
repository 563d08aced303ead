/*
 * Opens the zoom screen on a picture and a video, lets a scripted presenter step to the video and
 * close the window, and checks what start hands back through its reference arguments. Then it
 * plays the same video through both forms of Strings::zoomVideo. The files and the fake services
 * come first, and the clicks are scripted beforehand, because start returns only when the window
 * has been closed.
 */
#include "ClickingPresenter.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/Strings.h>
#include <KIVCommon2/platform/fake/FakeFlashPlayers.h>
#include <KIVCommon2/platform/fake/FakeMediaPlayers.h>
#include <KIVCommon2/platform/fake/FakePrinters.h>
#include <KIVCommon2/video/frmZoomScreen.h>

#include <QFile>

using namespace kiv;

namespace api {
namespace {

// The zoom screen's skin and a picture and a video to show in it.
void writeZoomFiles(const Title& title)
{
    writePicture(title.appPath + QStringLiteral("data3/ax_console_1_video.kiv"), {576, 496}, Qt::darkCyan);
    writePicture(title.appPath + QStringLiteral("data3/b/b_covers.kiv"), {460, 64}, Qt::darkCyan);
    writePicture(title.appPath + QStringLiteral("data3/pnull.kiv"), {8, 8}, Qt::darkCyan);
    // Nine buttons with two looks each give 18 pictures, c1_b1_up.kiv to c1_b9_down.kiv.
    for (int button = 1; button <= 9; ++button) {
        for (const char* look : {"up", "down"})
            writePicture(title.appPath + QStringLiteral("data3/b/c1_b%1_%2.kiv").arg(button).arg(QLatin1String(look)),
                         {50, 60}, Qt::gray);
    }
    // On disk the item's type letter precedes its file name: type p with ground.kiv, as listed in
    // exerciseZoom, is zoom/pground.kiv.
    writePicture(title.appPath + QStringLiteral("zoom/pground.kiv"), {40, 30}, Qt::darkCyan);
    QFile video(title.appPath + QStringLiteral("zoom/vgoal.kiv"));
    check(video.open(QIODevice::WriteOnly) && video.write("a video") == 7, "writing a zoom screen video");
}

} // namespace

void exerciseZoom(const Title& title)
{
    writeZoomFiles(title);
    fake::FakeMediaPlayers media;
    ScopedService<MediaPlayers> mediaInstalled(media);
    fake::FakeFlashPlayers flashes;
    ScopedService<FlashPlayers> flashesInstalled(flashes);
    fake::FakePrinters printers;
    ScopedService<Printers> printersInstalled(printers);
    // Steps to the video, lets it load, and closes the window.
    ClickingPresenter presenter({QStringLiteral("Image_right"), QStringLiteral("Image_close")}, [&media] {
        // The first item is a picture, so there may be no media player yet when this runs; the
        // guard also covers a null last entry.
        if (!media.players.isEmpty() && media.players.back())
            media.players.back()->finishLoading(20);
    });
    ScopedService<MessagePresenter> presenterInstalled(presenter);

    KIVDatabase db;
    db.start(title.appPath);
    // Records count from 1: the screen starts on the picture, and one click on Image_right makes
    // iCurrentRecord 2.
    typeScreen screen{{{QStringLiteral("Ground"), QStringLiteral("p"), QStringLiteral("ground.kiv"), 0},
                       {QStringLiteral("Goal"), QStringLiteral("v"), QStringLiteral("goal.kiv"), 0}},
                      1};
    float position = 0;
    {
        frmZoomScreen window;
        window.start(db, title.appPath, QString(), screen, position, QStringLiteral("zoom\\"), QString(), QString());
    }
    check(screen.iCurrentRecord == 2, "frmZoomScreen::start hands back the item shown");
    check(position == 0, "frmZoomScreen::start hands back the position before the stop");

    Strings strings;
    strings.start(title.appPath);
    strings.zoomVideo(QStringLiteral("zoom\\"), QStringLiteral("goal.kiv"));
    strings.zoomVideo(QStringLiteral("zoom\\"), QStringLiteral("goal.kiv"), title.appPath, QStringLiteral("crowd"),
                      QStringLiteral("murmur"));
    // The window's own video counts too: 1 from the window and 2 from the zoomVideo calls make 3.
    check(media.states.size() >= 3, "Strings::zoomVideo plays the video");
}

} // namespace api
