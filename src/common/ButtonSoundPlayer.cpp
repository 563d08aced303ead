#include "common/ButtonSoundPlayer.h"

namespace kiv {
namespace {

ButtonSoundPlayerFactory& installedFactory()
{
    static ButtonSoundPlayerFactory factory;
    return factory;
}

} // namespace

void setButtonSoundPlayerFactory(ButtonSoundPlayerFactory factory)
{
    installedFactory() = std::move(factory);
}

std::unique_ptr<ButtonSoundPlayer> makeButtonSoundPlayer(QWidget* window, const QString& appPath)
{
    const ButtonSoundPlayerFactory& factory = installedFactory();
    return factory ? factory(window, appPath) : nullptr;
}

} // namespace kiv
