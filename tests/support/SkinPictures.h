#pragma once

#include "common/WindowSounds.h"
#include "support/TestTitle.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;

namespace kiv::test {

// A picture file's contents: PNG of one colour.
QByteArray pngPicture(QSize size, QColor colour);

// Write the skin of the message box and the guide prompt into a title:
// both backgrounds and the console 12 buttons, each key in its own colour.
void writeDialogSkin(const TestTitle& title);

// Window button sounds that log "sound <name>" (played and waited for) or
// "play <name>" (started) to `log` instead of playing, installed for the
// object's lifetime.
class RecordedButtonSounds : public WindowSounds {
public:
    std::unique_ptr<ButtonSoundPlayer> playerFor(QWidget* window, const QString& appPath) override;

    QStringList log;
    // Whether the playing window was still visible at each sound.
    QList<bool> windowVisible;
    // Runs inside each sound's wait, as a host's code could.
    std::function<void()> whilePlaying;

private:
    ScopedService<WindowSounds> installed_{*this};
};

} // namespace kiv::test
