#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QStringList>

class QWidget;

namespace kiv::test {

class TestTitle;

// A picture file's contents: PNG of one colour.
QByteArray pngPicture(QSize size, QColor colour);

// Write the skin of the message box and the guide prompt into a title:
// both backgrounds and the console 12 buttons, each key in its own colour.
void writeDialogSkin(const TestTitle& title);

// Installs a button sound player for every window that logs
// "sound <name>" to `log` instead of playing; removes it again when
// destroyed.
class RecordedButtonSounds {
public:
    RecordedButtonSounds();
    ~RecordedButtonSounds();
    RecordedButtonSounds(const RecordedButtonSounds&) = delete;
    RecordedButtonSounds& operator=(const RecordedButtonSounds&) = delete;

    QStringList log;
    // Whether the playing window was still visible at each sound.
    QList<bool> windowVisible;
};

} // namespace kiv::test
