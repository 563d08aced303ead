// Video on screens: a video player with its transport, display sizes and
// an event log, a Flash animation in a second player with its transport;
// and three screens showing a picture (its preview copy, in an oval), a
// video and the Flash animation, printing pictures to PDF files beside the
// title.
#include "host/SampleHostPage.h"

#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/Printer.h>
#include <KIVCommon2/video/KIVVideoPlayer.h>
#include <KIVCommon2/video/screenVer2.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace kiv::sample {
namespace {

QPushButton* button(const QString& text, QRect geometry, QWidget* parent, std::function<void()> action)
{
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setGeometry(geometry);
    QObject::connect(pushButton, &QPushButton::clicked, parent, std::move(action));
    return pushButton;
}

// A video player's events, newest first, in `log`, each behind `prefix`.
void logEvents(KIVVideoPlayer* player, QListWidget* log, const QString& prefix)
{
    const std::pair<void (KIVVideoPlayer::*)(), const char*> events[] = {
        {&KIVVideoPlayer::Stopped, "Stopped"},   {&KIVVideoPlayer::Playing, "Playing"},
        {&KIVVideoPlayer::fForward, "fForward"}, {&KIVVideoPlayer::rWind, "rWind"},
        {&KIVVideoPlayer::Paused, "Paused"},     {&KIVVideoPlayer::loaded, "loaded"}};
    for (const auto& [signal, name] : events) {
        QObject::connect(player, signal, log, [log, prefix, name = name] {
            log->insertItem(0, QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz  ")) + prefix +
                                   QLatin1String(name));
        });
    }
}

// The Flash animation in a player of its own under the video player, with
// its transport: winding moves an animation three frames. Pictured at its
// thirteenth frame.
HeldPlayer flashPlayer(QWidget* page, const QString& appPath, QListWidget* log)
{
    auto* player = new KIVVideoPlayer(page);
    player->setGeometry(20, 420, 224, 168);
    logEvents(player, log, QStringLiteral("Flash "));
    QLabel* frame = pageCaption(QString(), QRect(260, 560, 250, 20), page);
    auto* clock = new QTimer(page);
    QObject::connect(clock, &QTimer::timeout, frame, [player, frame] {
        frame->setText(QStringLiteral("Flash frame %1%2")
                           .arg(int(player->getPosition()))
                           .arg(player->is_playing() ? QStringLiteral(", playing") : QString()));
    });
    clock->start(100);
    pageCaption(QStringLiteral("A Flash animation of 50 frames:"), QRect(260, 420, 250, 20), page);
    const QString animation = appPath + QStringLiteral("media\\flash\\kickoff.kiv");
    const std::pair<const char*, std::function<void()>> transport[] = {
        {"Play", [player] { player->vid_play(); }},
        {"Pause", [player] { player->vid_pause(); }},
        {"Back 3 frames", [player] { player->vid_rw(); }},
        {"Forward 3 frames", [player] { player->vid_ff(); }},
        {"Stop (last frame)", [player] { player->vid_stop(); }},
        {"Start again", [=] { player->start(appPath, animation, true); }},
    };
    int row = 0;
    for (const auto& [label, action] : transport) {
        button(QString::fromLatin1(label), QRect(260 + (row % 2) * 125, 446 + (row / 2) * 36, 118, 28), page, action);
        ++row;
    }
    player->start(appPath, animation, true);
    return {[player] { player->vid_play(); }, [player] { return player->getPosition() >= 12.0f; },
            [player] { player->vid_pause(); }};
}

// A video player pictured a second into its video.
HeldPlayer oneSecondIn(KIVVideoPlayer* player)
{
    return {[player] {
                player->setPosition(0);
                player->vid_play();
            },
            [player] { return player->getPosition() >= 1.0f; }, [player] { player->vid_pause(); }};
}

QWidget* videoPage(const QString& appPath)
{
    auto* page = new QWidget;
    auto* player = new KIVVideoPlayer(page);
    player->setGeometry(20, 20, 480, 360);
    auto* log = new QListWidget(page);
    log->setGeometry(520, 300, 360, 290);
    logEvents(player, log, QString());

    QLabel* position = pageCaption(QString(), QRect(20, 390, 480, 20), page);
    auto* clock = new QTimer(page);
    QObject::connect(clock, &QTimer::timeout, position, [player, position] {
        position->setText(QStringLiteral("Position %1 s%2")
                              .arg(double(player->getPosition()), 0, 'f', 2)
                              .arg(player->is_playing() ? QStringLiteral(", playing") : QString()));
    });
    clock->start(100);

    const QString intro = appPath + QStringLiteral("media\\video\\intro.kiv");
    const QString goals = appPath + QStringLiteral("media\\video\\goals.kiv");
    const std::pair<const char*, std::function<void()>> transport[] = {
        {"Play", [player] { player->vid_play(); }},
        {"Pause", [player] { player->vid_pause(); }},
        {"Stop", [player] { player->vid_stop(); }},
        {"Wind back", [player] { player->vid_rw(); }},
        {"Wind forward", [player] { player->vid_ff(); }},
        {"Full screen", [player] { player->setVideoSizeFullScreen(); }},
        {"Normal size", [player] { player->setVideoSizeNormal(); }},
        {"Double size", [player] { player->setVideoSizeDouble(); }},
        {"Fit to size", [player] { player->setVideoFitToSize(); }},
        {"Play the intro (with sound)", [=] { player->start(appPath, intro); }},
        {"Play the goals", [=] { player->start(appPath, goals); }},
        {"Loading picture only", [=] { player->start(appPath, QString()); }},
    };
    int row = 0;
    for (const auto& [label, action] : transport) {
        button(QString::fromLatin1(label), QRect(520 + (row % 2) * 185, 20 + (row / 2) * 36, 175, 28), page, action);
        ++row;
    }
    pageCaption(QStringLiteral("Events, newest first:"), QRect(520, 276, 360, 20), page);

    player->setWind_seconds(1);
    player->start(appPath, intro);
    player->setVideoFitToSize();
    holdPlayersOnFirstShow(*page, {oneSecondIn(player), flashPlayer(page, appPath, log)});
    return page;
}

QWidget* screensPage(const QString& appPath)
{
    auto* page = new QWidget;
    const QString titles[] = {QStringLiteral("A picture (its preview copy), in an oval"), QStringLiteral("A video"),
                              QStringLiteral("A Flash animation")};
    // The video screen at the video's own size: a screen shows videos at
    // their normal size.
    const QRect places[] = {{20, 44, 260, 180}, {300, 44, 320, 240}, {640, 44, 240, 180}};
    QList<screenVer2*> screens;
    for (int i = 0; i < 3; ++i) {
        auto* screen = new screenVer2(page);
        screen->setGeometry(places[i]);
        screens.append(screen);
        pageCaption(titles[i], QRect(places[i].left(), 4, places[i].width(), 36), page);
        QLabel* state = pageCaption(QString(), QRect(places[i].left(), 290, places[i].width(), 20), page);
        QObject::connect(screen, &screenVer2::evState, state, [state](bool controls) {
            state->setText(controls ? QStringLiteral("Transport controls: on")
                                    : QStringLiteral("Transport controls: off"));
        });
    }
    screenVer2* pictureScreen = screens[0];
    screenVer2* videoScreen = screens[1];
    QLabel* status = pageCaption(QString(), QRect(20, 440, 860, 40), page);
    const QString ground = appPath + QStringLiteral("media\\pictures\\ground.kiv");
    const QString banner = appPath + QStringLiteral("media\\pictures\\banner.kiv");
    const auto showPicture = [=](const QString& file) {
        try {
            pictureScreen->show(appPath, QStringLiteral("Picture"), QStringLiteral("p"), file);
        } catch (const KivError& error) {
            status->setText(error.description());
        }
    };
    // Printed without a dialog, into PDF files beside the title folder.
    const auto print = [=](const QString& file, const QString& pdf) {
        showPicture(file);
        const QString path = QDir(appPath).absoluteFilePath(QStringLiteral("../") + pdf);
        service<Printers>().setPdfOutput(path, true);
        try {
            pictureScreen->printPic();
            status->setText(QStringLiteral("Printed to ") + QDir::cleanPath(path));
        } catch (const KivError& error) {
            status->setText(QStringLiteral("Not printed: ") + error.description());
        }
    };
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Show the ground", [=] { showPicture(ground); }},
        {"Print the ground", [=] { print(ground, QStringLiteral("sample-print-ground.pdf")); }},
        {"Print the banner (too wide)", [=] { print(banner, QStringLiteral("sample-print-banner.pdf")); }},
        {"Oval", [=] { pictureScreen->setScreenOval(); }},
        {"Play", [=] { videoScreen->vid_play(); }},
        {"Pause", [=] { videoScreen->vid_pause(); }},
        {"Wind forward", [=] { videoScreen->vid_ff(); }},
        {"Stop", [=] { videoScreen->vid_stop(); }},
    };
    int row = 0;
    for (const auto& [label, action] : actions) {
        button(QString::fromLatin1(label), QRect(20 + (row % 4) * 215, 330 + (row / 4) * 36, 205, 28), page, action);
        ++row;
    }
    QLabel* events = pageCaption(QString(), QRect(300, 410, 560, 20), page);
    const std::pair<void (screenVer2::*)(), const char*> videoEvents[] = {{&screenVer2::evVidPaused, "evVidPaused"},
                                                                          {&screenVer2::evVidPlaying, "evVidPlaying"},
                                                                          {&screenVer2::evVidStopped, "evVidStopped"},
                                                                          {&screenVer2::evVidLoaded, "evVidLoaded"}};
    for (const auto& [signal, name] : videoEvents) {
        QObject::connect(videoScreen, signal, events,
                         [events, name = name] { events->setText(QStringLiteral("Last video event: ") + name); });
    }

    showPicture(ground);
    pictureScreen->setScreenOval();
    videoScreen->show(appPath, QStringLiteral("Goals"), QStringLiteral("v"),
                      appPath + QStringLiteral("media\\video\\goals.kiv"), 0.5f);
    screens[2]->show(appPath, QStringLiteral("Kick-off"), QStringLiteral("f"),
                     appPath + QStringLiteral("media\\flash\\kickoff.kiv"));
    const HeldPlayer video{[videoScreen] {
                               videoScreen->setVideoPosition(0.5f);
                               videoScreen->vid_play();
                           },
                           [videoScreen] { return videoScreen->getVideoPosition() >= 1.0f; },
                           [videoScreen] { videoScreen->vid_pause(); }};
    screenVer2* flashScreen = screens[2];
    const HeldPlayer flash{[flashScreen] { flashScreen->vid_play(); },
                           [flashScreen] { return flashScreen->getVideoPosition() >= 24.0f; },
                           [flashScreen] { flashScreen->vid_pause(); }};
    holdPlayersOnFirstShow(*page, {video, flash});
    return page;
}

const SampleHostPage::Registration videoRegistration{QStringLiteral("Video"), 40, videoPage};
const SampleHostPage::Registration screensRegistration{QStringLiteral("Screens"), 41, screensPage};

} // namespace
} // namespace kiv::sample
