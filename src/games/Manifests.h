#pragma once

#include "common/TitleManifest.h"

// What each component of this layer reads from a title folder, defined beside
// its code; the library lists them all (library/TitleManifests.cpp).
namespace kiv::manifests {

const TitleManifest::Entries& gamesConsole();
const TitleManifest::Entries& frm8Puzzle();
const TitleManifest::Entries& frmGuessWho();
const TitleManifest::Entries& frmKIVPictures();
const TitleManifest::Entries& frmQuiz();
const TitleManifest::PlacedEntries& games();
const TitleManifest::PlacedEntries& guessWhoJunior1();

} // namespace kiv::manifests
