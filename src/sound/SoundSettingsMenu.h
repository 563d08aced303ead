#pragma once

#include "sound/sound.h"

#include <QObject>
#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;

namespace kiv {

class KIVDatabase;

// The sound control's pop-up menu: an entry for each set of messages, then
// a submenu per channel whose entries "0" to "5" are the volume steps. Its
// entries carry the names titles know them by (mnuMessage(1), mnuFx,
// mnuFxSetting(3), mnuVideoSettings(0), ...). It only shows and reports;
// the sound control acts on the choices.
class SoundSettingsMenu : public QObject {
    Q_OBJECT
public:
    SoundSettingsMenu();
    ~SoundSettingsMenu() override;

    QMenu& menu() const { return *menu_; }

    // Captions from the title's texts (each missing one announced).
    void setCaptions(KIVDatabase& db);
    // Leave the ambience submenu out, for good.
    void hideAmbience();
    // Check step `index` of a channel's submenu and no other.
    void checkStep(sound::soundType channel, qint16 index);
    // Offer the team messages and the sponsor message, or not.
    void showMessageEntries(bool team, bool sponsor);

signals:
    void stepChosen(kiv::sound::soundType channel, qint16 index);
    void messagesChosen(qint16 setNumber);

private:
    struct Channel {
        sound::soundType type;
        QMenu* submenu;
        QActionGroup* steps;
    };
    const Channel* channel(sound::soundType type) const;

    std::unique_ptr<QMenu> menu_;
    std::array<QAction*, 2> messages_{};
    std::array<Channel, 4> channels_{};
};

} // namespace kiv
