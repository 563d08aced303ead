#pragma once

#include "platform/file/SafeFolder.h"

#include <QList>
#include <QString>

#include <sys/types.h>

namespace kiv {

// The machine settings shared by the users of a machine: a folder holding
// one sub-folder per user, named by the user's number ("0" for root, the
// installer), with that user's "machine-settings.json" in it.
//
// Each user writes only into a sub-folder of their own, which nobody else
// can write into, and every user reads all of them. So no user can change,
// remove or replace another user's file, nor make another user's write land
// anywhere else; what a user can do is store a later value, which then
// takes precedence as any later write does. This holds when nobody can
// rename or remove another's entry in the folder: it must be sticky (mode
// 1777, as /tmp), or writable by its owner only.
class SharedSettingsFolder {
public:
    explicit SharedSettingsFolder(const QString& path);

    const QString& path() const { return path_; }

    // Whether this user can write here: the folder exists, belongs to root
    // or to this user, this user may create entries in it, and no one can
    // remove another user's entry.
    bool writable() const;

    // The file this user writes to.
    QString ownFile() const;
    // This user's sub-folder, made when missing. Raises KivError when
    // another user owns the name or it is anything but a folder of this user.
    SafeFolder openOwnFolder() const;

    // A user's file that may be read as theirs.
    struct UserFile {
        QString folder;
        QString name;
        uid_t owner;
    };
    // Every user's file, this user's first. Empty when the folder itself
    // could be changed by anyone (not sticky, writable by others).
    QList<UserFile> userFiles() const;

    static const QString kFileName;

private:
    QString subFolder(uid_t user) const;

    QString path_;
};

} // namespace kiv
