#pragma once

#include "../platform/KivExport.h"

#include <QString>
#include <QStringList>

namespace kiv {

class KIVDatabase;

// The local file path of a title path. Title paths join the title folder
// with backslash-separated relative names from the content database
// ("data3\b\c12_b2_up.kiv"); here the separators become '/', doubled
// separators collapse, and when the exact path does not exist each name is
// matched without regard to case, as the titles' original file system did.
KIV_EXPORT QString LocalPath(const QString& titlePath);

// The title folder as relative names are joined to it: `appPath` ending in
// a separator, one added when the host gave none ("/titles/rovers" becomes
// "/titles/rovers/"). Every component joins its names to this, so a folder
// given without its separator works alike everywhere.
KIV_EXPORT QString TitleFolder(const QString& appPath);

// True when a title path names an existing file or folder; never fails.
KIV_EXPORT bool FileExists(const QString& titlePath);

// Where a media folder lives when it is not on the hard disk: the request
// to show the user (its %1 filled with the team's name) and the label of
// the disc that holds it. Both are empty unless `cdlocations` has exactly
// one row for the folder.
struct KIV_EXPORT DiscLocation {
    QString message;
    QString volumeLabel;
};

// The local path of a media file: `localRoot` (the title folder when empty)
// + folder + file when that exists, else the file on the title's disc
// found by PromptForDisc; "" when the user gave up.
KIV_EXPORT QString ResolveMediaPath(KIVDatabase& db, const QString& appPath, const QString& folder,
                                    const QString& fileName, const QString& localRoot = QString());

// Search the optical drives for the disc that `cdlocations` names for the
// folder and holds the file, asking the user to insert it until it is found
// or the user cancels. The local path of the file; "" when cancelled or when
// the machine has no optical drive (which is said to the user).
KIV_EXPORT QString PromptForDisc(const QString& appPath, KIVDatabase& db, const QString& folder,
                                 const QString& fileName);

// The disc location of a media folder, matched without regard to case; a
// failed query is reported and gives the empty location.
KIV_EXPORT DiscLocation GetDiscLocation(KIVDatabase& db, const QString& folder);

// The roots of the optical drives in the order the system reports them. A
// root is a mount point ending with '/', to which a title's relative names
// are appended.
KIV_EXPORT QStringList ListCdDrives();

// The label of the disc under a drive root; "" without a readable disc or
// without a label.
KIV_EXPORT QString GetVolumeLabel(const QString& driveRoot);

// The part of `text` before its first NUL; `text` keeps what follows the
// NUL (and becomes "" when it holds none, the whole text being the result).
KIV_EXPORT QString TrimAtNul(QString& text);

// Open a document or, with `webAddress`, the web address "http://" + target
// (given without a scheme) with the desktop's default program. A failure
// shows "Execute failed" titled with the failure number. True when the
// desktop took the document.
KIV_EXPORT bool OpenDocument(const QString& target, bool webAddress);

} // namespace kiv
