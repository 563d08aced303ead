#pragma once

#include "platform/file/SafeFolder.h"

#include <QList>
#include <QString>
#include <optional>

#include <sys/types.h>

namespace kiv {

// The machine settings shared by the users of a machine: a folder holding
// one sub-folder per user with that user's "machine-settings.json" in it.
// A user's folder is named by the user's number ("0" for root, the
// installer); when that name was taken by someone else first (a folder,
// file or link of another user), the user makes a folder named by their
// number, a dot and a random part that nobody could have guessed to take
// before. Whose a folder is comes from its owner, never from its name.
//
// Each user writes only into a folder of their own, which nobody else can
// write into, and every user reads all of them. So no user can change,
// remove or replace another user's file, nor stop another user's writes
// or make them land anywhere else; what a user can do is store a later
// value, which then takes precedence as any later write does. This holds
// when nobody can rename or remove another's entry in the folder: it must
// be sticky (mode 1777, as /tmp), or writable by its owner only.
class SharedSettingsFolder {
public:
    explicit SharedSettingsFolder(const QString& path);

    const QString& path() const { return path_; }

    // Whether this user can write here: the folder exists, belongs to root
    // or to this user, this user may create entries in it, and no one can
    // remove another user's entry.
    bool writable() const;

    // The folder this user writes to: their own folder when they have one,
    // their usual one when nobody holds the name, else a name that says
    // that openOwnFolder() makes one at the first write.
    QString ownFolder() const;
    // This user's folder, made when missing (under the random name when
    // another user holds the usual one). Raises KivError only when no
    // folder can be made at all.
    SafeFolder openOwnFolder() const;

    // A folder of one user.
    struct UserFolder {
        QString path;
        uid_t owner;
    };
    struct Listing {
        // This user's folders first.
        QList<UserFolder> folders;
        // False when the folder held more entries than are looked at
        // (kMaxEntries): the folders past them are not listed.
        bool complete = true;
    };
    // Every user's folder: a real folder (not a link) that nobody but its
    // owner can write into. Empty when the shared folder itself could be
    // changed by anyone (not sticky, writable by others). The listing is
    // kept while the folder stays unchanged, so that a folder full of
    // entries costs one look, not one per read.
    Listing userFolders() const;

    static const QString kFileName;
    // The most entries of the folder a listing looks at; a machine has far
    // fewer users, so only a folder filled on purpose holds more.
    static constexpr int kMaxEntries = 2048;

private:
    QString usualFolder() const;
    std::optional<QString> madeFolder() const;

    QString path_;
};

} // namespace kiv
