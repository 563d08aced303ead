#pragma once

#include <QString>

namespace kiv {

// The local file path of a title path. Title paths join the title folder
// with backslash-separated relative names from the content database
// ("data3\b\c12_b2_up.kiv"); here the separators become '/', doubled
// separators collapse, and when the exact path does not exist each name is
// matched without regard to case, as the titles' original file system did.
QString LocalPath(const QString& titlePath);

// True when a title path names an existing file or folder; never fails.
bool FileExists(const QString& titlePath);

} // namespace kiv
