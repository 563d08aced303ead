#pragma once

// The private part of sound, for the library and its tests only.
#include "sound/sound.h"

namespace kiv {

class soundPrivate {
public:
    static soundPrivate& of(sound& control) { return *control.d; }
    static const soundPrivate& of(const sound& control) { return *control.d; }

    struct SoundEntry {
        QString path;
        qint32 buffer;
        sound::soundType channel;
    };

    const SoundEntry* entryOf(const QString& path) const;

    std::unique_ptr<SoundDevice> device_;
    // Buffer n is element n - 2: numbers start at 2, as titles saw them.
    std::vector<std::unique_ptr<SoundBuffer>> buffers_;
    QList<SoundEntry> table_;
    qint32 watchedBuffer_ = -1;
    QString watchedName_;
    std::optional<qint64> lastPosition_; // seen by the end watch of this sound
    bool watchedMoved_ = false;
    QString appPath_;
    QString settingsPath_;
    bool shownSoundError_ = false;
    QTimer* Timer_end;
    std::unique_ptr<SoundSettingsMenu> settingsMenu_;
};

} // namespace kiv
