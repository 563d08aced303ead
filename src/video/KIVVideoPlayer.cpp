#include "video/KIVVideoPlayer.h"

#include "video/AccessibleVideo.h"

#include "common/KIVDatabase.h"
#include "common/PropertyBag.h"
#include "common/StretchedPicture.h"
#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivPicture.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "platform/FlashPlayer.h"
#include "platform/Hourglass.h"
#include "platform/KivError.h"
#include "platform/MediaPlayer.h"
#include "platform/MessagePresenter.h"
#include "platform/SoundDevice.h"
#include "video/Manifests.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

const QString kDefaultLoadingPicture = QStringLiteral("res\\loading.kiv");

const QList<PersistedProperty>& persisted()
{
    static const QList<PersistedProperty> properties{
        {"wind_seconds", "wind_seconds", 1.0},
        {"sLoadingPicture", "sLoadingPicture", kDefaultLoadingPicture},
    };
    return properties;
}

// The poll's interval for a movie of `framesPerSecond`: once a frame.
int flashPollMs(double framesPerSecond)
{
    return framesPerSecond > 0 ? qBound(8, qRound(1000.0 / framesPerSecond), 1000) : KIVVideoPlayer::kFlashPollMs;
}

// The Flash states the poll tells apart.
enum FlashState : qint32 { FlashPlaying = 1, FlashOnLastFrame = 2, FlashPaused = 3 };

} // namespace

const TitleManifest::PlacedEntries& manifests::kivVideoPlayer()
{
    static const TitleManifest::PlacedEntries placedRequirements{
        KIVVideoPlayer::staticMetaObject, [](const PropertyBag& properties, Database*) -> QList<TitleRequirement> {
            return {{Kind::Picture,
                     PlacedText(properties, persisted(), "sLoadingPicture"),
                     {},
                     {},
                     QStringLiteral("the first start reports an unexpected error and plays nothing")}};
        }};
    return placedRequirements;
}

KIVVideoPlayer::KIVVideoPlayer(QWidget* parent)
    : QWidget(parent), Picture_loading(new StretchedPicture(this, StretchedPicture::Background::Black,
                                                            QStringLiteral("Picture_loading"))),
      Timer_flash(new QTimer(this)), Timer_loader(new QTimer(this))
{
    MakeAccessible(*this);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    resize(320, 240);
    Timer_flash->setObjectName(QStringLiteral("Timer_flash"));
    Timer_flash->setInterval(kFlashPollMs);
    connect(Timer_flash, &QTimer::timeout, this, &KIVVideoPlayer::Timer_flash_Timer);
    Timer_loader->setObjectName(QStringLiteral("Timer_loader"));
    Timer_loader->setInterval(kLoaderWaitMs);
    Timer_loader->setSingleShot(true);
    placeChildren();
    readProperties(MemoryPropertyBag());
}

KIVVideoPlayer::~KIVVideoPlayer()
{
    // Nothing here waits for the loader or reaches the host: the control is
    // going, and an event handler would find it half gone.
    const QSignalBlocker quiet(this);
    if (mp_)
        mp_->disconnect(this);
    if (flash_)
        flash_->disconnect(this);
    Timer_flash->stop();
    stopVideo();
    try {
        if (flash_)
            flash_->stop();
    } catch (const KivError&) {
        // Nothing is left to stop.
    }
}

void KIVVideoPlayer::clear()
{
    vid_stop();
    if (flash_)
        flash_->setMovie(QString());
    if (mp_)
        mp_->unload();
}

float KIVVideoPlayer::getPosition() const
{
    if (flashMode_)
        return float(flash_->status().frameNumber);
    return mp_ ? float(mp_->status().position) : -1.0f;
}

float KIVVideoPlayer::duration() const
{
    if (flashMode_)
        return float(flash_->status().totalFrames);
    return mp_ ? float(mp_->status().duration) : 0.0f;
}

void KIVVideoPlayer::setPosition(float pPosition)
{
    if (!flashMode_ && mp_)
        mp_->setPosition(pPosition);
}

void KIVVideoPlayer::start(const QString& pApppath, const QString& pFN, bool bFlash)
{
    try {
        if (!waitForLoader())
            return;
        fn_ = pFN;
        const bool binding = appPath_.isEmpty();
        if (binding)
            bindToTitle(pApppath);
        flashMode_ = false;
        Timer_flash->stop();
        if (fn_.isEmpty())
            startNothing();
        else if (bFlash)
            startFlash();
        else
            startVideo();
        // Read while the player loads the file: nothing before needs it.
        if (binding)
            readSettingsPath();
        applyVideoVolume();
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("KIVVideoPlayer start"));
    }
}

void KIVVideoPlayer::vid_play()
{
    if (!waitForLoader())
        return;
    if (flashMode_) {
        flash_->play();
        return;
    }
    try {
        if (mediaPlayerReady())
            mp_->play();
    } catch (const KivError&) {
        // A player that cannot play now keeps its state.
    }
}

void KIVVideoPlayer::vid_stop()
{
    if (waitForLoader())
        stopVideo();
}

void KIVVideoPlayer::vid_pause()
{
    if (!waitForLoader())
        return;
    try {
        if (flashMode_) {
            flash_->stop();
            return;
        }
        if (!mp_ || !mp_->status().visible)
            return;
        const MediaPlayer::Status status = mp_->status();
        if (status.playState == MediaPlayer::Playing)
            mp_->pause();
        else if (status.playState == MediaPlayer::Paused)
            mp_->play();
        mp_->setAutoStart(false);
    } catch (const KivError&) {
        // A player that cannot pause now keeps its state.
    }
}

void KIVVideoPlayer::vid_ff()
{
    if (!waitForLoader())
        return;
    const QPointer<KIVVideoPlayer> alive(this);
    try {
        if (flashMode_) {
            windFlash(&FlashPlayer::forward);
        } else if (mediaPlayerReady()) {
            const MediaPlayer::Status status = mp_->status();
            if (status.position != status.duration && status.position != -1) {
                if (status.duration > status.position + windSeconds_) {
                    mp_->setPosition(status.position + windSeconds_);
                } else {
                    mp_->stop();
                    emit Stopped();
                    QCoreApplication::processEvents();
                    if (!alive)
                        return;
                    if (mp_->status().readyState >= MediaPlayer::Interactive)
                        mp_->setPosition(mp_->status().duration);
                }
            }
        }
        QCoreApplication::processEvents();
    } catch (const KivError& error) {
        service<MessagePresenter>().showMessage({QString(), error.description()});
    }
}

void KIVVideoPlayer::vid_rw()
{
    if (!waitForLoader())
        return;
    try {
        if (flashMode_) {
            windFlash(&FlashPlayer::back);
        } else if (mediaPlayerReady()) {
            const MediaPlayer::Status status = mp_->status();
            if (status.position != status.duration) {
                mp_->setPosition(status.position - windSeconds_ > 0 ? status.position - windSeconds_ : 0);
            } else {
                // Resting on its end: back from there, and never before the
                // beginning of a video shorter than one step.
                mp_->setPosition(qMax(0.0, status.duration - windSeconds_));
                emit Paused();
            }
        }
        QCoreApplication::processEvents();
    } catch (const KivError& error) {
        service<MessagePresenter>().showMessage({QString(), error.description()});
    }
}

bool KIVVideoPlayer::is_playing() const
{
    if (flashMode_)
        return flash_->isPlaying();
    return mp_ && mp_->status().playState == MediaPlayer::Playing;
}

void KIVVideoPlayer::setVideoSizeNormal()
{
    setDisplaySize(MediaPlayer::NormalSize);
}

void KIVVideoPlayer::setVideoFitToSize()
{
    setDisplaySize(MediaPlayer::FitToSize);
}

void KIVVideoPlayer::setVideoSizeDouble()
{
    setDisplaySize(MediaPlayer::DoubleSize);
}

void KIVVideoPlayer::setVideoSizeFullScreen()
{
    // Nothing is playing before the first video; full screen is for it.
    if (!mp_) {
        if (firstDisplaySize_ != MediaPlayer::FullScreen)
            rememberedDisplaySize_ = std::exchange(firstDisplaySize_, MediaPlayer::FullScreen);
        return;
    }
    try {
        if (mp_->status().playState != MediaPlayer::Playing)
            mp_->play();
        // Remembered only on the way into full screen: remembering full
        // screen itself would keep it on after the video stops.
        const qint32 current = mp_->status().displaySize;
        if (current != MediaPlayer::FullScreen)
            rememberedDisplaySize_ = current;
        mp_->setDisplaySize(MediaPlayer::FullScreen);
    } catch (const KivError&) {
        // A player that cannot go full screen stays as it is.
    }
}

void KIVVideoPlayer::setWind_seconds(double seconds)
{
    windSeconds_ = seconds;
    emit propertyChanged(QStringLiteral("wind_seconds"));
}

void KIVVideoPlayer::setSLoadingPicture(const QString& file)
{
    loadingPicture_ = file;
    emit propertyChanged(QStringLiteral("sLoadingPicture"));
}

void KIVVideoPlayer::readProperties(const PropertyBag& bag)
{
    ReadPersistedProperties(*this, bag, persisted());
}

void KIVVideoPlayer::writeProperties(PropertyBag& bag)
{
    WritePersistedProperties(*this, bag, {persisted().at(0)});
    emit finish();
    WritePersistedProperties(*this, bag, {persisted().at(1)});
}

void KIVVideoPlayer::resizeEvent(QResizeEvent*)
{
    placeChildren();
}

void KIVVideoPlayer::Timer_flash_Timer()
{
    try {
        const bool playing = flash_->isPlaying();
        const FlashPlayer::Status status = flash_->status();
        const qint32 state = playing                                         ? FlashPlaying
                             : status.totalFrames == status.currentFrame + 1 ? FlashOnLastFrame
                                                                             : FlashPaused;
        flash_->setVisible(true);
        showLoadingPicture(false);
        if (std::exchange(lastFlashState_, state) == state)
            return;
        switch (state) {
        case FlashOnLastFrame: emit Stopped(); break;
        case FlashPaused: emit Paused(); break;
        default: emit Playing(); break;
        }
    } catch (const KivError&) {
        // A movie that cannot be asked now is asked again at the next tick.
    }
}

bool KIVVideoPlayer::waitForLoader()
{
    if (!mp_ || mp_->status().readyState != MediaPlayer::Loading)
        return true;
    const Hourglass hourglass;
    const QPointer<KIVVideoPlayer> alive(this);
    QEventLoop loop;
    connect(mp_.get(), &MediaPlayer::readyStateChanged, &loop, [&loop](qint32 readyState) {
        if (readyState != MediaPlayer::Loading)
            loop.quit();
    });
    connect(Timer_loader, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    Timer_loader->start();
    loop.exec();
    if (!alive)
        return false;
    Timer_loader->stop();
    // Still loading after the longest wait: the file counts as one that
    // failed to load.
    if (mp_->status().readyState == MediaPlayer::Loading)
        mp_->unload();
    return true;
}

MediaPlayer& KIVVideoPlayer::mediaPlayer()
{
    if (mp_)
        return *mp_;
    mp_ = service<MediaPlayers>().create(*this);
    connect(mp_.get(), &MediaPlayer::playStateChanged, this, &KIVVideoPlayer::onPlayStateChanged);
    connect(mp_.get(), &MediaPlayer::readyStateChanged, this, &KIVVideoPlayer::onReadyStateChanged);
    mp_->setGeometry(rect());
    if (firstDisplaySize_ != MediaPlayer::NormalSize)
        mp_->setDisplaySize(firstDisplaySize_);
    if (Picture_loading->isVisible())
        Picture_loading->raise();
    return *mp_;
}

FlashPlayer& KIVVideoPlayer::flashPlayer()
{
    if (flash_)
        return *flash_;
    flash_ = service<FlashPlayers>().create(*this);
    connect(flash_.get(), &FlashPlayer::readyStateChanged, this, &KIVVideoPlayer::onFlashReadyStateChanged);
    connect(flash_.get(), &FlashPlayer::cannotPlay, this, &KIVVideoPlayer::cannotPlay);
    flash_->setGeometry(rect());
    if (Picture_loading->isVisible())
        Picture_loading->raise();
    return *flash_;
}

void KIVVideoPlayer::bindToTitle(const QString& appPath)
{
    appPath_ = appPath;
    Picture_source = LoadPicture(appPath_ + loadingPicture_);
    Picture_loading->setPicture(Picture_source);
    showLoadingPicture(true);
    if (mp_)
        mp_->setVisible(false);
}

void KIVVideoPlayer::readSettingsPath()
{
    KIVDatabase db;
    db.start(appPath_);
    settingsPath_ = GetRegistryPath(db);
    db.closeDB();
}

void KIVVideoPlayer::startVideo()
{
    if (flash_) {
        // Hidden as well: an idle Flash player made after the media player
        // would lie over its picture.
        flash_->setMovie(QString());
        flash_->setVisible(false);
    }
    MediaPlayer& mp = mediaPlayer();
    mp.setVisible(true);
    mp.setShowsControls(false);
    mp.setAutoStart(true);
    mp.open(LocalPath(fn_));
}

void KIVVideoPlayer::startFlash()
{
    FlashPlayer& flash = flashPlayer();
    showLoadingPicture(true);
    flashMode_ = true;
    if (mp_) {
        mp_->unload();
        mp_->setVisible(false);
    }
    flash.setMovie(LocalPath(fn_));
    Timer_flash->start(flashPollMs(flash.status().framesPerSecond));
    flash.play();
}

void KIVVideoPlayer::startNothing()
{
    if (flash_)
        flash_->setMovie(QString());
    if (mp_) {
        mp_->unload();
        mp_->setVisible(false);
    }
    showLoadingPicture(true);
    if (mp_)
        mp_->stop();
}

void KIVVideoPlayer::applyVideoVolume()
{
    if (!mp_)
        return;
    try {
        const double stored = RoundHalfEven(LeadingNumber(GetUserSetting(QStringLiteral("VolVideo"), settingsPath_)));
        mp_->setVolume(qint32(qBound(double(kSilentVolume), stored, 0.0)));
    } catch (const KivError&) {
        // The video plays at the volume it had.
    }
}

void KIVVideoPlayer::stopVideo()
{
    try {
        if (flashMode_) {
            flash_->setFrameNumber(flash_->status().totalFrames);
            flash_->stop();
            return;
        }
        if (!mp_)
            return;
        const MediaPlayer::Status status = mp_->status();
        if (!status.visible || status.readyState < MediaPlayer::Interactive || status.position == -1)
            return;
        mp_->stop();
        // The video rests on its end.
        mp_->setPosition(mp_->status().duration);
        emit Stopped();
    } catch (const KivError&) {
        // A player that cannot stop now keeps its state.
    }
}

void KIVVideoPlayer::windFlash(void (FlashPlayer::*step)())
{
    // A movie that cannot be stepped stays where it is.
    if (!flash_->status().steps)
        return;
    const bool wasPlaying = flash_->status().playing;
    for (int i = 0; i < 3; ++i)
        (flash_.get()->*step)();
    if (wasPlaying)
        flash_->play();
}

void KIVVideoPlayer::onPlayStateChanged(qint32, qint32 newState)
{
    try {
        switch (newState) {
        case MediaPlayer::Stopped:
            if (mp_->status().displaySize == MediaPlayer::FullScreen)
                mp_->setDisplaySize(rememberedDisplaySize_);
            emit Stopped();
            break;
        case MediaPlayer::Paused: emit Paused(); break;
        case MediaPlayer::Playing:
            showLoadingPicture(false);
            emit Playing();
            break;
        case MediaPlayer::ScanningForward: emit fForward(); break;
        case MediaPlayer::ScanningBackward: emit rWind(); break;
        default: break;
        }
    } catch (const KivError&) {
        // The display size stays; the event has been raised or follows.
    }
}

void KIVVideoPlayer::onReadyStateChanged(qint32 newState)
{
    if (newState == MediaPlayer::Uninitialized || newState == MediaPlayer::Loading)
        mp_->setVisible(false);
    else if (newState >= MediaPlayer::Interactive)
        mp_->setVisible(true);
    const bool visible = mp_->status().visible;
    showLoadingPicture(!visible);
    if (!std::exchange(mpWasVisible_, visible) && visible)
        emit loaded();
}

void KIVVideoPlayer::onFlashReadyStateChanged(qint32 newState)
{
    if (newState == 3) {
        showLoadingPicture(false);
        flash_->setVisible(true);
        emit Playing();
    } else if (newState == 0) {
        service<MessagePresenter>().showMessage({QString(), QString::number(newState)});
    }
    // 1, 2 and 4 need nothing; a state outside 0 to 4 is no state at all.
}

void KIVVideoPlayer::showLoadingPicture(bool shown)
{
    Picture_loading->setVisible(shown);
    if (shown)
        Picture_loading->raise();
}

void KIVVideoPlayer::setDisplaySize(qint32 displaySize)
{
    if (mp_)
        mp_->setDisplaySize(displaySize);
    else
        firstDisplaySize_ = displaySize;
}

void KIVVideoPlayer::placeChildren()
{
    const QRect inner = rect();
    if (mp_)
        mp_->setGeometry(inner);
    Picture_loading->setGeometry(inner);
    if (flash_)
        flash_->setGeometry(inner);
}

bool KIVVideoPlayer::mediaPlayerReady() const
{
    if (!mp_)
        return false;
    const MediaPlayer::Status status = mp_->status();
    return status.visible && status.readyState >= MediaPlayer::Interactive;
}

} // namespace kiv
