#include "Api.h"

#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/platform/MessagePresenter.h>
#include <KIVCommon2/platform/fake/FakeFlashPlayers.h>
#include <KIVCommon2/platform/fake/FakeMediaPlayers.h>
#include <KIVCommon2/platform/fake/FakePrinters.h>
#include <KIVCommon2/video/KIVVideoPlayer.h>
#include <KIVCommon2/video/screenVer2.h>

#include <QDialog>
#include <QDir>
#include <QImage>

using namespace kiv;

namespace api {
namespace {

// Answers every message box (the title here has no database to read its
// settings key from) and closes every window at once.
class AnsweringPresenter : public MessagePresenter {
public:
    MessageAnswer showMessage(const Message&) override { return MessageAnswer::Ok; }
    void showModal(QDialog& window) override { window.hide(); }
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }
};

void writePicture(const QString& path, const QSize& size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    check(picture.save(path, "PNG"), "writing a picture");
}

void exercisePlayer(const Title& title, fake::FakeMediaPlayers& media, fake::FakeFlashPlayers& flashes)
{
    KIVVideoPlayer player;
    MemoryPropertyBag bag;
    player.readProperties(bag);
    player.setWind_seconds(2);
    player.setSLoadingPicture(player.sLoadingPicture());
    check(player.wind_seconds() == 2, "wind_seconds");
    player.setFn(QStringLiteral("media/v.kiv"));
    check(player.fn() == QStringLiteral("media/v.kiv"), "fn");
    player.start(title.appPath, title.appPath + QStringLiteral("media/v.kiv"));
    media.players.back()->finishLoading(10);
    check(player.duration() == 10.0f, "duration");
    player.setPosition(3);
    check(player.getPosition() == 3.0f, "getPosition");
    player.vid_ff();
    player.vid_rw();
    player.vid_pause();
    player.vid_play();
    check(player.is_playing(), "is_playing");
    player.setVideoSizeNormal();
    player.setVideoFitToSize();
    player.setVideoSizeDouble();
    player.setVideoSizeFullScreen();
    player.vid_stop();
    player.clear();
    player.start(title.appPath, title.appPath + QStringLiteral("media/f.kiv"), true);
    check(flashes.players.back()->status().playing, "Flash start");
    player.writeProperties(bag);
    check(bag.contains(QStringLiteral("wind_seconds")), "writeProperties");
}

void exerciseScreen(const Title& title, fake::FakeMediaPlayers& media, fake::FakePrinters& printers)
{
    screenVer2 screen;
    MemoryPropertyBag bag;
    screen.readProperties(bag);
    screen.setSLoadingPicture(screen.sLoadingPicture());
    screen.show(title.appPath, QStringLiteral("picture"), QStringLiteral("p"),
                title.appPath + QStringLiteral("media/p.kiv"));
    screen.setScreenOval();
    screen.printPic();
    check(printers.jobs.size() == 1 && printers.jobs.back()->pictures.size() == 1, "printPic");
    screen.show(title.appPath, QStringLiteral("video"), QStringLiteral("v"),
                title.appPath + QStringLiteral("media/v.kiv"), 1.5f);
    media.players.back()->finishLoading(10);
    screen.setVideoPosition(2);
    check(screen.getVideoPosition() == 2.0f, "getVideoPosition");
    screen.vid_ff();
    screen.vid_rw();
    screen.vid_pause();
    screen.vid_play();
    screen.doubleSizeVideo();
    screen.fullScreenVideo();
    screen.vid_stop();
    screen.writeProperties(bag);
    check(bag.contains(QStringLiteral("sLoadingPicture")), "screen writeProperties");
}

} // namespace

void exerciseVideo(const Title& title)
{
    writePicture(title.appPath + QStringLiteral("res/loading.kiv"), {8, 8});
    writePicture(title.appPath + QStringLiteral("data3/loading.kiv"), {8, 8});
    writePicture(title.appPath + QStringLiteral("media/p.kiv"), {40, 30});
    AnsweringPresenter presenter;
    ScopedService<MessagePresenter> presenterInstalled(presenter);
    fake::FakeMediaPlayers media;
    ScopedService<MediaPlayers> mediaInstalled(media);
    fake::FakeFlashPlayers flashes;
    ScopedService<FlashPlayers> flashesInstalled(flashes);
    fake::FakePrinters printers;
    ScopedService<Printers> printersInstalled(printers);
    exercisePlayer(title, media, flashes);
    exerciseScreen(title, media, printers);
}

} // namespace api
