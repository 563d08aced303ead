#pragma once

#include "common/TitleManifest.h"

// What each component of this layer reads from a title folder, defined beside
// its code; the library lists them all (library/TitleManifests.cpp).
namespace kiv::manifests {

const TitleManifest::Entries& infoPageSkin();
const TitleManifest::PlacedEntries& infoWeb();
const TitleManifest::Entries& pagingWebWindow();
const TitleManifest::Entries& frmIndex();
const TitleManifest::Entries& frmShopWeb();
const TitleManifest::Entries& frmWeb();
const TitleManifest::PlacedEntries& type3();

} // namespace kiv::manifests
