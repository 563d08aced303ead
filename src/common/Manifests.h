#pragma once

#include "common/TitleManifest.h"

// What each component of this layer reads from a title folder, defined beside
// its code; the library lists them all (library/TitleManifests.cpp).
namespace kiv::manifests {

const TitleManifest::Entries& dialogSkin();
const TitleManifest::PlacedEntries& strings();
const TitleManifest::Entries& teamSelector();
const TitleManifest::Entries& frmGuideJump();
const TitleManifest::Entries& frmMsgBox();
const TitleManifest::PlacedEntries& kivButton();
const TitleManifest::Entries& kivFile();
const TitleManifest::Entries& kivRegistry();
const TitleManifest::PlacedEntries& kivScrollbox();
const TitleManifest::Entries& kivapp();
const TitleManifest::PlacedEntries& noEntry();
const TitleManifest::PlacedEntries& noEntrySquare();

} // namespace kiv::manifests
