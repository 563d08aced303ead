#pragma once

#include <QString>
#include <QStringList>

namespace kiv {

class Recordset;

// The background pictures a title ships for the print room: one folder per
// kind under its "print" folder, each picture with an optional reduced copy
// of the same name in the folder's "preview" sub-folder for the screen.

// The full paths of the files (not folders, not hidden files) in `folder`
// (a local path), ordered by file name, so that every machine lists them
// alike.
QStringList BackgroundFiles(const QString& folder);

// Where the reduced copy of a background would be: "preview" inserted as a
// folder before the file name, with the separator the path uses ("\" from
// the database, "/" from the file system). A path without a folder is its
// own copy.
QString PreviewCopyPath(const QString& path);

// The caption of a background file in the list: the value of the column
// named `language` in the first row of `captions` (the title's
// `printcenter` rows of the kind's folder) whose `filename` is the file's
// name; without such a row, column or value, the file name up to its first
// ".". `captions` may be nullptr.
QString BackgroundCaption(Recordset* captions, const QString& language, const QString& fileName);

} // namespace kiv
