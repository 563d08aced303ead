#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace kiv {

// Plays a window's button sounds: an effect sound by name, returning when it
// has finished (events keep flowing meanwhile).
class ButtonSoundPlayer {
public:
    virtual ~ButtonSoundPlayer() = default;
    virtual void playAndWait(const QString& soundName) = 0;
};

// Makes the sound player of one window for a title folder. The sound
// subsystem installs its own; without one, windows are silent.
using ButtonSoundPlayerFactory =
    std::function<std::unique_ptr<ButtonSoundPlayer>(QWidget* window, const QString& appPath)>;

void setButtonSoundPlayerFactory(ButtonSoundPlayerFactory factory);
std::unique_ptr<ButtonSoundPlayer> makeButtonSoundPlayer(QWidget* window, const QString& appPath);

} // namespace kiv
