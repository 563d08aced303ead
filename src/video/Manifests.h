#pragma once

#include "common/TitleManifest.h"

// What each component of this layer reads from a title folder, defined beside
// its code; the library lists them all (library/TitleManifests.cpp).
namespace kiv::manifests {

const TitleManifest::PlacedEntries& kivVideoPlayer();
const TitleManifest::Entries& frmZoomScreen();
const TitleManifest::PlacedEntries& screenVer2();
const TitleManifest::PlacedEntries& videoNav();

} // namespace kiv::manifests
