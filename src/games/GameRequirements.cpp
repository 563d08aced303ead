#include "games/GameRequirements.h"

namespace kiv {

TitleRequirement GameText(const QString& component, const char* id)
{
    return {TitleRequirement::Kind::Text,
            QLatin1String(id),
            {},
            component,
            QStringLiteral("reported as missing; the game shows an empty text there")};
}

TitleRequirement GameSound(const QString& component, const char* name)
{
    return {TitleRequirement::Kind::Sound,
            QStringLiteral("sound\\fx\\") + QLatin1String(name) + QStringLiteral(".kiv"),
            {},
            component,
            QStringLiteral("silent; the window's first failing sound shows the sound error box")};
}

} // namespace kiv
