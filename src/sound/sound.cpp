#include "sound/sound.h"
#include "sound/sound_p.h"

#include "common/KIVDatabase.h"
#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "platform/KivError.h"
#include "platform/MessagePresenter.h"
#include "platform/Recordset.h"
#include "sound/Manifests.h"
#include "sound/MessageTable.h"
#include "sound/MessageViewer.h"
#include "sound/SoundSettingsMenu.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <array>

namespace kiv {

using SoundEntry = soundPrivate::SoundEntry;
namespace {

// The end watch looks at the watched sound this often.
constexpr int kEndWatchMilliseconds = 10;

// The stored volumes of menu steps 0 to 4; step 5 is full volume (0).
constexpr std::array<qint32, 5> kStepVolumes{-10000, -4500, -2500, -1300, -500};

struct Channel {
    QString setting; // per-user volume setting under the title's key
    QString folder;  // under AppPath
};

// The channel of a number, or nullptr for numbers outside 1 to 4.
const Channel* channelOf(sound::soundType type)
{
    static const std::array<Channel, 4> channels{{
        {QStringLiteral("VolFX"), QStringLiteral("sound\\fx\\")},
        {QStringLiteral("VolMusic"), QStringLiteral("sound\\music\\")},
        {QStringLiteral("VolAmbience"), QStringLiteral("sound\\ambience\\")},
        {QStringLiteral("VolVideo"), QString()},
    }};
    return type >= sound::fx && type <= sound::video ? &channels[std::size_t(type - sound::fx)] : nullptr;
}

QString soundPath(const QString& appPath, sound::soundType type, const QString& name)
{
    const Channel* channel = channelOf(type);
    return TitleFolder(appPath) + (channel ? channel->folder : QString()) + name + QStringLiteral(".kiv");
}

// The number of messages in a set; 0 when the query fails (reported).
qint32 messageCount(KIVDatabase& db, qint16 setNumber)
{
    const std::unique_ptr<Recordset> rs = db.OpenRsFullUpdate(
        QStringLiteral("SELECT count(sponsorid) AS cs FROM sponsormessages WHERE sponsorid = ?"), {setNumber});
    if (!rs)
        return 0;
    const qint32 count = ToLong(rs->field(QStringLiteral("cs")));
    rs->close();
    return count;
}

const QString kMenuContext = QStringLiteral("sound settings menu");

} // namespace

// A control a host places; what it shows comes from its host's calls.
const TitleManifest::PlacedEntries& manifests::sound()
{
    static const TitleManifest::PlacedEntries placedControl{sound::staticMetaObject};
    return placedControl;
}

sound::sound(QWidget* parent) : QWidget(parent), d(std::make_unique<soundPrivate>())
{
    d->Timer_end = new QTimer(this);
    hide();
    d->Timer_end->setObjectName(QStringLiteral("Timer_end"));
    d->Timer_end->setInterval(kEndWatchMilliseconds);
    connect(d->Timer_end, &QTimer::timeout, this, &sound::Timer_end_Timer);
    d->device_ = service<SoundSystem>().openDevice();
    if (!d->device_) {
        showSoundError(QStringLiteral("Failed to start DirectX7.DirectSound.\r\n"
                                      "Reinstall DirectX7 and ensure your sound card is working properly."));
    }
}

sound::~sound() = default;

bool sound::hasSoundCard() const
{
    return service<SoundSystem>().outputDeviceCount() > 0;
}

void sound::showSettingsMenu(const QString& pApppath)
{
    ensureStarted(pApppath);
    SoundSettingsMenu& menu = settingsMenu();
    if (GetMachineSetting(QStringLiteral("NoThemes"), d->settingsPath_) == QLatin1String("Yes"))
        menu.hideAmbience();
    for (soundType channel : {fx, music, ambience, video})
        menu.checkStep(channel, volToIndex(getVolume(pApppath, channel)));
    bool team = false;
    bool sponsor = false;
    hasMessages(pApppath, team, sponsor);
    menu.showMessageEntries(team, sponsor);
    service<MessagePresenter>().showPopupMenu(menu.menu(), QCursor::pos());
}

qint16 sound::volToIndex(qint32 lID) const
{
    for (std::size_t step = 0; step < kStepVolumes.size(); ++step) {
        if (kStepVolumes[step] == lID)
            return qint16(step);
    }
    return qint16(kStepVolumes.size());
}

qint32 sound::indexToVol(qint16 lID) const
{
    return lID >= 0 && std::size_t(lID) < kStepVolumes.size() ? kStepVolumes[std::size_t(lID)] : 0;
}

qint32 sound::playStaticSound(const QString& pApppath, soundType ptype, const QString& pSound, bool pLoop,
                              bool pSignalWhenFinished, bool pWait, bool pGlobalSound)
{
    try {
        const qint32 number = prepareSound(pApppath, ptype, pSound, true, pGlobalSound,
                                           QStringLiteral("Error playStaticSound loading sound - "));
        if (number < 0)
            return 0;
        clearWatch();
        buffer(number).play(pLoop);
        if (pSignalWhenFinished)
            watch(number, pSound);
        if (pWait) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            watch(number, pSound);
            waitForWatch();
            QGuiApplication::restoreOverrideCursor();
        }
    } catch (const KivError& error) {
        if (hasSoundCard())
            ReportUnexpectedError(error, QStringLiteral("souce - playStaticSound"));
    }
    return 0;
}

void sound::stopStaticSound(const QString& pApppath, soundType ptype, const QString& pSound)
{
    stopSound(pApppath, ptype, pSound);
}

void sound::stopStreamedSound(const QString& pApppath, soundType ptype, const QString& pSound)
{
    stopSound(pApppath, ptype, pSound);
}

qint32 sound::getVolume(const QString& pApppath, soundType ptype)
{
    QString folder;
    return getVolume(pApppath, ptype, folder);
}

qint32 sound::getVolume(const QString& pApppath, soundType ptype, QString& pPath)
{
    ensureStarted(pApppath);
    const Channel* channel = channelOf(ptype);
    pPath = channel ? channel->folder : QString();
    if (!channel)
        return 0;
    const double stored = RoundHalfEven(LeadingNumber(GetUserSetting(channel->setting, d->settingsPath_)));
    return qint32(qBound(double(kSilentVolume), stored, 0.0));
}

void sound::checkVolume(const QString& pApppath)
{
    // By index: a volume lookup may show a message box, and sounds played
    // while it is up grow the table; they are set here too.
    for (qsizetype i = 0; i < d->table_.size(); ++i) {
        const qint32 volume = getVolume(pApppath, d->table_[i].channel);
        buffer(d->table_[i].buffer).setVolume(volume);
    }
}

qint32 sound::playStreamedSound(const QString& pApppath, soundType ptype, const QString& pSound, bool pLoop,
                                bool pGlobalSound)
{
    try {
        const qint32 number = prepareSound(pApppath, ptype, pSound, false, pGlobalSound,
                                           QStringLiteral("Error playStreamedSound loading sound - "));
        if (number >= 0)
            buffer(number).play(pLoop);
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("souce - playStaticSound"));
    }
    return 0;
}

void sound::stopSounds()
{
    for (const SoundEntry& entry : std::as_const(d->table_))
        buffer(entry.buffer).stop();
    // Twice, as titles expect: the first pass delivers what the stops
    // caused, the second what those handlers posted in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void sound::checkNewMessage(const QString& pApppath, qint32 pID)
{
    ensureStarted(pApppath);
    const QString flag = NumberedName(QStringLiteral("NewMessage"), pID);
    const bool waiting = GetMachineSetting(flag, d->settingsPath_) == QLatin1String("True");
    // Cleared before the messages show: a new message that arrives while
    // the window is open sets the flag again and is not wiped out.
    SaveMachineSetting(flag, d->settingsPath_, QStringLiteral("False"));
    if (waiting)
        showMessage(pApppath, 1, true);
}

void sound::showMessage(const QString& pApppath, qint16 pID, bool pModal)
{
    KIVDatabase db;
    db.start(pApppath);
    ensureStarted(pApppath);
    service<MessageViewer>().showMessages(this, db, d->appPath_, pID, pModal);
}

void sound::hasMessages(const QString& pApppath, bool& pResult1, bool& pResult2)
{
    KIVDatabase db;
    db.start(pApppath);
    const bool none = MessageTableMissing(db);
    pResult1 = !none && messageCount(db, 1) > 0;
    pResult2 = !none && messageCount(db, 2) > 0;
    db.closeDB();
}

void sound::stepChosen(soundType channel, qint16 index)
{
    SaveUserSetting(channelOf(channel)->setting, d->settingsPath_, QString::number(indexToVol(index)));
    // The video player reads its volume when it starts a video.
    if (channel == video)
        return;
    try {
        checkVolume(d->appPath_);
    } catch (const KivError& error) {
        ReportUnexpectedError(error, kMenuContext);
    }
}

void sound::messagesChosen(qint16 setNumber)
{
    try {
        showMessage(d->appPath_, setNumber, true);
    } catch (const KivError& error) {
        ReportUnexpectedError(error, kMenuContext);
    }
}

void sound::Timer_end_Timer()
{
    qint64 position = 0;
    bool ended = true;
    if (d->watchedBuffer_ != -1) {
        try {
            const SoundBuffer& watched = buffer(d->watchedBuffer_);
            position = watched.position();
            // A looping sound reports 5, so a loop counts as ended at once.
            const bool playingOnce = watched.status() == SoundBuffer::PlayingOnce;
            // A sound that has just started may not have moved yet; it has
            // ended only when it is back at 0 or stands still after moving.
            const bool started = d->watchedMoved_ || position > 0;
            ended = !playingOnce || (started && (position == 0 || position == d->lastPosition_));
            d->watchedMoved_ = started;
        } catch (const KivError&) {
            position = 0;
        }
    }
    d->lastPosition_ = position;
    if (!ended)
        return;
    const QString name = d->watchedName_;
    clearWatch();
    d->Timer_end->stop();
    emit evSignalFinished(name);
}

void sound::ensureStarted(const QString& pApppath)
{
    if (!d->settingsPath_.isEmpty())
        return;
    KIVDatabase db;
    db.start(pApppath);
    d->appPath_ = pApppath;
    d->settingsPath_ = GetRegistryPath(db);
    db.closeDB();
}

SoundSettingsMenu& sound::settingsMenu()
{
    if (!d->settingsMenu_) {
        d->settingsMenu_ = std::make_unique<SoundSettingsMenu>();
        KIVDatabase db;
        db.start(d->appPath_);
        d->settingsMenu_->setCaptions(db);
        db.closeDB();
        connect(d->settingsMenu_.get(), &SoundSettingsMenu::stepChosen, this, &sound::stepChosen);
        connect(d->settingsMenu_.get(), &SoundSettingsMenu::messagesChosen, this, &sound::messagesChosen);
    }
    return *d->settingsMenu_;
}

qint32 sound::prepareSound(const QString& pApppath, soundType ptype, const QString& pSound, bool staticBuffer,
                           bool pGlobalSound, const QString& loadMessage)
{
    const qint32 volume = getVolume(pApppath, ptype);
    const QString path = soundPath(pApppath, ptype, pSound);
    qint32 number;
    if (const SoundEntry* entry = d->entryOf(path)) {
        number = entry->buffer;
    } else {
        number = loadSoundBuffer(path, staticBuffer, pGlobalSound);
        if (number < 0) {
            showSoundError(loadMessage + pSound);
            return -1;
        }
        d->table_.append({path, number, ptype});
    }
    buffer(number).setVolume(volume);
    return number;
}

void sound::stopSound(const QString& pApppath, soundType ptype, const QString& pSound)
{
    if (const SoundEntry* entry = d->entryOf(soundPath(pApppath, ptype, pSound)))
        buffer(entry->buffer).stop();
}

qint32 sound::loadSoundBuffer(const QString& path, bool staticBuffer, bool global)
{
    if (!d->device_)
        return -1;
    std::unique_ptr<SoundBuffer> loaded = d->device_->load(LocalPath(path), {staticBuffer, global});
    if (!loaded)
        return -1;
    d->buffers_.push_back(std::move(loaded));
    return qint32(d->buffers_.size()) + 1;
}

void sound::showSoundError(const QString& text)
{
    if (d->shownSoundError_ || !hasSoundCard() ||
        GetUserSetting(QStringLiteral("NoSoundErrors"), kGlobalKey) == QLatin1String("Yes"))
        return;
    // Set first: the box runs its own event loop, in which another failing
    // play must not open a second one.
    d->shownSoundError_ = true;
    service<MessagePresenter>().showMessage(
        {QStringLiteral("Sound error"), text, MessageIcon::Critical, MessageButtons::Ok});
}

const soundPrivate::SoundEntry* soundPrivate::entryOf(const QString& path) const
{
    for (const SoundEntry& entry : table_) {
        if (entry.path == path)
            return &entry;
    }
    return nullptr;
}

SoundBuffer& sound::buffer(qint32 number) const
{
    return *d->buffers_.at(std::size_t(number - 2));
}

void sound::watch(qint32 buffer, const QString& name)
{
    d->watchedBuffer_ = buffer;
    d->watchedName_ = name;
    // Nothing of an earlier sound's positions counts for this one.
    d->lastPosition_.reset();
    d->watchedMoved_ = false;
    d->Timer_end->start();
}

void sound::clearWatch()
{
    d->watchedBuffer_ = -1;
    emit watchCleared(QPrivateSignal());
}

void sound::waitForWatch()
{
    // The check is queued: a nested play clears the watch and may set a new
    // one before it returns, and then this wait goes on until the new sound
    // ends. Only a watch still clear when the events get here ends it.
    QEventLoop loop;
    QPointer<sound> self(this);
    connect(
        this, &sound::watchCleared, &loop,
        [&loop, self] {
            if (!self || self->d->watchedBuffer_ == -1)
                loop.quit();
        },
        Qt::QueuedConnection);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (d->watchedBuffer_ != -1)
        loop.exec();
}

} // namespace kiv
