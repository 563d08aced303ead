#pragma once

#include "common/TitleManifest.h"

// What each component of this layer reads from a title folder, defined beside
// its code; the library lists them all (library/TitleManifests.cpp).
namespace kiv::manifests {

const TitleManifest::PlacedEntries& printCenter();

} // namespace kiv::manifests
