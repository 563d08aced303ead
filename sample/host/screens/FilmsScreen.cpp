// The film room: a video player with its transport, display sizes and an
// event log, and a Flash animation in a second player with its transport.
#include "host/HeldPlayers.h"
#include "host/TitleScreen.h"
#include "host/screens/Screens.h"
#include "ui_films.h"

#include <QTime>
#include <QTimer>

#include <array>

namespace kiv::sample {
namespace {

class FilmsScreen : public TitleScreen {
public:
    FilmsScreen(const QString& appPath, QWidget* parent) : TitleScreen(QStringLiteral("films"), appPath, parent)
    {
        ui_.setupUi(this);
        finishSetup(*ui_.Strings_texts);
        KIVVideoPlayer* film = ui_.KIVVideoPlayer_film;
        KIVVideoPlayer* flash = ui_.KIVVideoPlayer_flash;
        logEvents(film, QString());
        logEvents(flash, QStringLiteral("Flash "));
        const QString intro = appPath + QStringLiteral("media\\video\\intro.kiv");
        const QString goals = appPath + QStringLiteral("media\\video\\goals.kiv");
        const QString animation = appPath + QStringLiteral("media\\flash\\kickoff.kiv");
        const std::pair<QPushButton*, std::function<void()>> transport[] = {
            {ui_.pushButton_play, [film] { film->vid_play(); }},
            {ui_.pushButton_pause, [film] { film->vid_pause(); }},
            {ui_.pushButton_stop, [film] { film->vid_stop(); }},
            {ui_.pushButton_rewind, [film] { film->vid_rw(); }},
            {ui_.pushButton_forward, [film] { film->vid_ff(); }},
            {ui_.pushButton_intro, [=] { film->start(appPath, intro); }},
            {ui_.pushButton_goals, [=] { film->start(appPath, goals); }},
            {ui_.pushButton_loading, [=] { film->start(appPath, QString()); }},
            // Winding moves an animation three frames; stopping shows its
            // last frame.
            {ui_.pushButton_flashPlay, [flash] { flash->vid_play(); }},
            {ui_.pushButton_flashPause, [flash] { flash->vid_pause(); }},
            {ui_.pushButton_flashBack, [flash] { flash->vid_rw(); }},
            {ui_.pushButton_flashForward, [flash] { flash->vid_ff(); }},
            {ui_.pushButton_flashStop, [flash] { flash->vid_stop(); }},
            {ui_.pushButton_flashAgain, [=] { flash->start(appPath, animation, true); }},
        };
        for (const auto& [button, action] : transport)
            act(button, &QPushButton::clicked, action);
        groupSizes();
        connect(clock_, &QTimer::timeout, this, &FilmsScreen::showPositions);
        clock_->start(100);

        film->start(appPath, intro);
        chooseSize(2);
        flash->start(appPath, animation, true);
    }

    // The film a second in, the animation at its thirteenth frame.
    void prepareForPicture() override
    {
        KIVVideoPlayer* film = ui_.KIVVideoPlayer_film;
        KIVVideoPlayer* flash = ui_.KIVVideoPlayer_flash;
        holdPlayers({{[film] {
                          film->setPosition(0);
                          film->vid_play();
                      },
                      [film] { return film->getPosition() >= 1.0f; }, [film] { film->vid_pause(); }},
                     {[flash] { flash->vid_play(); }, [flash] { return flash->getPosition() >= 12.0f; },
                      [flash] { flash->vid_pause(); }}});
        showPositions();
    }

private:
    // The film's display sizes, an option group of square buttons: the one
    // pressed stays down, and the group is the host's to keep, releasing
    // the others.
    void groupSizes()
    {
        sizes_ = {ui_.kivButton_size1, ui_.kivButton_size2, ui_.kivButton_size3, ui_.kivButton_size4};
        for (int i = 0; i < int(sizes_.size()); ++i)
            connect(sizes_[i], &kivButton::evMouseDown, this, [this, i] { chooseSize(i); });
    }

    void chooseSize(int index)
    {
        KIVVideoPlayer* film = ui_.KIVVideoPlayer_film;
        const std::pair<const char*, std::function<void()>> sizes[] = {
            {"normal", [film] { film->setVideoSizeNormal(); }},
            {"double", [film] { film->setVideoSizeDouble(); }},
            {"fit to size", [film] { film->setVideoFitToSize(); }},
            {"full screen", [film] { film->setVideoSizeFullScreen(); }},
        };
        for (int i = 0; i < int(sizes_.size()); ++i) {
            if (i == index)
                sizes_[i]->setOptionButton();
            else
                sizes_[i]->releaseOptionButton();
        }
        ui_.label_sizeName->setText(QLatin1String(sizes[index].first));
        sizes[index].second();
    }

    // A player's events, newest first, each behind `prefix`.
    void logEvents(KIVVideoPlayer* player, const QString& prefix)
    {
        const std::pair<void (KIVVideoPlayer::*)(), const char*> events[] = {
            {&KIVVideoPlayer::Stopped, "Stopped"},   {&KIVVideoPlayer::Playing, "Playing"},
            {&KIVVideoPlayer::fForward, "fForward"}, {&KIVVideoPlayer::rWind, "rWind"},
            {&KIVVideoPlayer::Paused, "Paused"},     {&KIVVideoPlayer::loaded, "loaded"}};
        QListWidget* log = ui_.listWidget_events;
        for (const auto& [signal, name] : events) {
            connect(player, signal, log, [log, prefix, name = name] {
                log->insertItem(0, QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz  ")) + prefix +
                                       QLatin1String(name));
            });
        }
    }

    void showPositions()
    {
        const KIVVideoPlayer* film = ui_.KIVVideoPlayer_film;
        const KIVVideoPlayer* flash = ui_.KIVVideoPlayer_flash;
        const auto playing = [](const KIVVideoPlayer* player) {
            return player->is_playing() ? QStringLiteral(", playing") : QString();
        };
        ui_.label_position->setText(
            QStringLiteral("Position %1 s%2").arg(double(film->getPosition()), 0, 'f', 2).arg(playing(film)));
        ui_.label_frame->setText(QStringLiteral("Flash frame %1%2").arg(int(flash->getPosition())).arg(playing(flash)));
    }

    void showError(const QString& description) override { ui_.listWidget_events->insertItem(0, description); }

    Ui::FilmsScreen ui_;
    QTimer* clock_ = new QTimer(this);
    std::array<kivButton*, 4> sizes_{};
};

} // namespace

TitleScreen* makeFilmsScreen(const QString& appPath, QWidget* parent)
{
    return new FilmsScreen(appPath, parent);
}

} // namespace kiv::sample
