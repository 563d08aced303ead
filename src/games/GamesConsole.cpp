#include "games/GamesConsole.h"

#include "common/TitleManifest.h"
#include "games/GameRequirements.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmQuiz, frmGuessWho, frm8Puzzle");
const QString kWhenMissing = QStringLiteral("the game's window does not open (an unexpected error is reported)");
const TitleManifest::Entries requirements{QStringLiteral("frmQuiz, frmGuessWho, frm8Puzzle"),
                                          {
                                              {Kind::Picture, GamesConsole::kBackground, {}, kComponent, kWhenMissing},
                                              {Kind::Picture, GamesConsole::kCloseUp, {}, kComponent, kWhenMissing},
                                              {Kind::Picture, GamesConsole::kCloseDown, {}, kComponent, kWhenMissing},
                                              GameSound(kComponent, "sc7_s02"),
                                          }};

} // namespace
} // namespace kiv
