#pragma once

#include "common/WindowSounds.h"

namespace kiv {

// Window button sounds through a sound control of each window's own, on the
// effects channel, waited for, so that a click is heard before the window
// reacts to it.
class WindowButtonSounds : public WindowSounds {
public:
    std::unique_ptr<ButtonSoundPlayer> playerFor(QWidget* window, const QString& appPath) override;
};

} // namespace kiv
