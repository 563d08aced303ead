#include "games/GamesConsole.h"

#include "games/GameRequirements.h"
#include "games/Manifests.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmQuiz, frmGuessWho, frm8Puzzle");
const QString kWhenMissing = QStringLiteral("the game's window does not open (an unexpected error is reported)");

} // namespace

const TitleManifest::Entries& manifests::gamesConsole()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("frmQuiz, frmGuessWho, frm8Puzzle"),
        {
            {Kind::Picture, GamesConsole::kBackground, {}, kComponent, kWhenMissing},
            {Kind::Picture, GamesConsole::kCloseUp, {}, kComponent, kWhenMissing},
            {Kind::Picture, GamesConsole::kCloseDown, {}, kComponent, kWhenMissing},
            GameSound(kComponent, "sc7_s02"),
        }};
    return requirements;
}
} // namespace kiv
