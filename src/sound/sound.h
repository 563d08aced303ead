#pragma once

#include "../platform/KivExport.h"

#include "../platform/SoundDevice.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace kiv {

class soundPrivate;

class SoundSettingsMenu;

// The invisible sound control: plays the title's sound files on four
// channels, each at the volume the user stored for it. Every window of the
// library holds one for its click sounds and the host places its own, so
// many live side by side, each with its own device, loaded buffers and
// sound table. A sound is named without folder or extension ("g1_s11"); the
// channel gives the folder: AppPath + "sound\fx\" + name + ".kiv".
//
// It also owns the title's sound settings menu, and opens the title's team
// messages and sponsor message (table `sponsormessages`) in their window.
class KIV_EXPORT sound : public QWidget {
    Q_OBJECT
public:
    // The channels. Hosts pass the numbers; a number outside 1 to 4 names
    // no folder and no volume setting.
    enum soundType : qint32 { fx = 1, music = 2, ambience = 3, video = 4 };
    Q_ENUM(soundType)

    explicit sound(QWidget* parent = nullptr);
    ~sound() override;

    // True when the machine has a sound output device.
    bool hasSoundCard() const;
    // Pop up the settings menu at the mouse position and return when it
    // closes; the user's choice has been carried out by then. Each
    // channel's submenu has its stored step checked (a step stores its
    // volume for the user, and the new volume reaches this control's sounds
    // at once, those of the video channel at the video's next start); the
    // ambience submenu is left out for good once the machine setting
    // "NoThemes" is "Yes"; the message entries are offered for the sets the
    // title has. Failures of a choice are reported, not raised.
    // While it is open, the menu is the application's active popup
    // (QApplication::activePopupWidget()), a QMenu named "mnuPopup": the
    // message entries are the QActions "mnuMessage(1)" (team) and
    // "mnuMessage(2)" (sponsor), the channels' submenus the QMenus "mnuFx",
    // "mnuMusic", "mnuVideo" and "mnuAmbience", whose steps 0 to 5 are the
    // QActions "mnuFxSetting(n)", "mnuMusicSetting(n)",
    // "mnuVideoSettings(n)" and "mnuAmbienceSettings(n)".
    void showSettingsMenu(const QString& pApppath);
    // Menu step (0 silent to 5 full) of a stored volume, and back: only the
    // five stored values of steps 0 to 4 map back; anything else is step 5
    // (a stored -600 is step 5), and any other step is full volume.
    qint16 volToIndex(qint32 lID) const;
    qint32 indexToVol(qint16 lID) const;
    // Play a sound on a channel at the channel's stored volume, loading it
    // on first use. A sound that is still playing goes on and is not
    // restarted. With `pSignalWhenFinished` evSignalFinished follows its end;
    // with `pWait` the call returns after its end, handling events meanwhile.
    // Any play clears the end watch of the sound before it. A watched sound
    // has ended when it stops, or stands still or is back at its start after
    // it has moved; it never ends before it has started playing. Always 0.
    qint32 playStaticSound(const QString& pApppath, soundType ptype, const QString& pSound, bool pLoop = false,
                           bool pSignalWhenFinished = false, bool pWait = false, bool pGlobalSound = false);
    // Stop a loaded sound; a sound never played is ignored.
    void stopStaticSound(const QString& pApppath, soundType ptype, const QString& pSound);
    void stopStreamedSound(const QString& pApppath, soundType ptype, const QString& pSound);
    // The channel's stored volume, -10000 to 0 (absent or not a number: 0),
    // and in `pPath` the channel's folder ("" for the video channel).
    qint32 getVolume(const QString& pApppath, soundType ptype);
    qint32 getVolume(const QString& pApppath, soundType ptype, QString& pPath);
    // Set every loaded sound to the stored volume of the channel it was
    // first loaded for. A failure of the sound output reaches the caller.
    void checkVolume(const QString& pApppath);
    // Play a longer sound: as playStaticSound, without the end watch.
    qint32 playStreamedSound(const QString& pApppath, soundType ptype, const QString& pSound, bool pLoop = false,
                             bool pGlobalSound = false);
    // Stop every sound of this control (other controls play on).
    void stopSounds();
    // Show the team messages once when the title's new-message flag
    // ("NewMessage" + pID, machine-wide) is "True"; the flag is "False"
    // afterwards, whatever it held.
    void checkNewMessage(const QString& pApppath, qint32 pID);
    // Open the messages of set pID (1 team messages, 2 the sponsor message)
    // in their window, the newest first. Modal: returns when the user has
    // closed it; otherwise the window stays until the user closes it.
    // KivError when the window's skin cannot be loaded.
    void showMessage(const QString& pApppath, qint16 pID, bool pModal = true);
    // Whether the title has team messages (pResult1) and a sponsor message
    // (pResult2); a title without the table has neither.
    void hasMessages(const QString& pApppath, bool& pResult1, bool& pResult2);

signals:
    // A watched sound has ended; `pSound` as the caller passed it.
    void evSignalFinished(const QString& pSound);
    // The end watch was cleared (the waits of pWait check it).
    void watchCleared(QPrivateSignal);

private slots:
    void Timer_end_Timer();
    void stepChosen(kiv::sound::soundType channel, qint16 index);
    void messagesChosen(qint16 setNumber);

private:
    void ensureStarted(const QString& pApppath);
    // The settings menu, made with its captions when first shown.
    SoundSettingsMenu& settingsMenu();
    // Find or load the sound and set its volume: the steps both play
    // operations share. The buffer number, or -1 when the sound could not be
    // loaded (already reported).
    qint32 prepareSound(const QString& pApppath, soundType ptype, const QString& pSound, bool staticBuffer,
                        bool pGlobalSound, const QString& loadMessage);
    void stopSound(const QString& pApppath, soundType ptype, const QString& pSound);
    qint32 loadSoundBuffer(const QString& path, bool staticBuffer, bool global);
    void showSoundError(const QString& text);
    SoundBuffer& buffer(qint32 number) const;
    void watch(qint32 buffer, const QString& name);
    void clearWatch();
    void waitForWatch();

    friend class soundPrivate;
    std::unique_ptr<soundPrivate> const d;
};

} // namespace kiv
