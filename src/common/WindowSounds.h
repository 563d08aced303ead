#pragma once

#include "platform/Service.h"

#include <QString>
#include <memory>

class QWidget;

namespace kiv {

// Plays a window's button sounds: an effect sound by name, returning when it
// has finished (events keep flowing meanwhile).
class ButtonSoundPlayer {
public:
    virtual ~ButtonSoundPlayer() = default;
    virtual void playAndWait(const QString& soundName) = 0;
    // Start an effect sound and return at once (the games' move and result
    // sounds); a sound that is still playing goes on.
    virtual void play(const QString& soundName) = 0;
};

// Gives every library window its button sounds. The windows live below the
// sound channels, so they reach them through this service; the standard one
// plays through a sound control of the window's own.
class WindowSounds : public ServiceInterface {
public:
    // The sound player of `window` for the title in `appPath`, made when the
    // window plays its first sound; nullptr leaves the window silent.
    virtual std::unique_ptr<ButtonSoundPlayer> playerFor(QWidget* window, const QString& appPath) = 0;
};

} // namespace kiv
