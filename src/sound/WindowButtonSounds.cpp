#include "sound/WindowButtonSounds.h"

#include "sound/Manifests.h"
#include "sound/sound.h"

#include <QPointer>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
QString missingButtonSound()
{
    return QStringLiteral("the click is silent; the window's first failing sound shows the sound error box");
}

class WindowSoundControl : public ButtonSoundPlayer {
public:
    WindowSoundControl(QWidget* window, const QString& appPath) : sound1_(new sound(window)), appPath_(appPath)
    {
        sound1_->setObjectName(QStringLiteral("sound1"));
    }
    ~WindowSoundControl() override { delete sound1_.data(); }

    void playAndWait(const QString& soundName) override
    {
        if (sound1_)
            sound1_->playStaticSound(appPath_, sound::fx, soundName, false, false, true);
    }

    void play(const QString& soundName) override
    {
        if (sound1_)
            sound1_->playStaticSound(appPath_, sound::fx, soundName);
    }

private:
    // A child of the window, so it may also go with the window's children.
    QPointer<sound> sound1_;
    QString appPath_;
};

} // namespace

const TitleManifest::Entries& manifests::windowButtonSounds()
{
    static const TitleManifest::Entries requirements{QStringLiteral("every window of the library"),
                                                     {
                                                         {Kind::Sound,
                                                          QStringLiteral("sound\\fx\\g1_s03.kiv"),
                                                          {},
                                                          QStringLiteral("window buttons"),
                                                          missingButtonSound()},
                                                         {Kind::Sound,
                                                          QStringLiteral("sound\\fx\\g1_s08.kiv"),
                                                          {},
                                                          QStringLiteral("window buttons"),
                                                          missingButtonSound()},
                                                         {Kind::Sound,
                                                          QStringLiteral("sound\\fx\\g1_s09.kiv"),
                                                          {},
                                                          QStringLiteral("window buttons"),
                                                          missingButtonSound()},
                                                         {Kind::Sound,
                                                          QStringLiteral("sound\\fx\\g1_s11.kiv"),
                                                          {},
                                                          QStringLiteral("window buttons"),
                                                          missingButtonSound()},
                                                     }};
    return requirements;
}

std::unique_ptr<ButtonSoundPlayer> WindowButtonSounds::playerFor(QWidget* window, const QString& appPath)
{
    return std::make_unique<WindowSoundControl>(window, appPath);
}

} // namespace kiv
