#pragma once

#include "common/TitleManifest.h"

namespace kiv {

// The title manifest's entries for what every game reads alike: a text id
// of the game, and an effect sound it plays.
TitleRequirement GameText(const QString& component, const char* id);
TitleRequirement GameSound(const QString& component, const char* name);

} // namespace kiv
