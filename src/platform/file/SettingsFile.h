#pragma once

#include "platform/SettingsStore.h"
#include "platform/file/FileStatus.h"
#include "platform/file/SettingsDocument.h"

#include <QJsonObject>
#include <functional>

#include <sys/types.h>

namespace kiv {

// The settings of one root, kept in JSON files (see SettingsDocument).
//
// A write takes a lock that the system releases when its holder ends, reads
// the writer's file, changes one value and replaces the file atomically
// (SafeFolder), so concurrent writers never lose each other's values and a
// writer killed at any moment leaves the previous file intact and nobody
// waiting. Reads take no lock: they see either the old or the new file.
// Nothing at a file's name is ever followed if it is a link.
//
// A file that was read and is no settings document reads as empty; the next
// write keeps it as "<file>.unreadable" (".unreadable.2" when that exists,
// and so on) and starts a new file. A file that cannot be read at all (its
// permissions, a link or a folder in its place) reads as empty and is never
// replaced: writes fail, saying why.
//
// Of the files of a root, the value with the highest version wins (see
// SettingsDocument). Another user's file is read only up to a size that no
// settings file comes near (kMaxForeignFileSize): a larger one is left out
// and named in a warning, so that no user can slow down another's reads.
//
// Locations (environment, then default):
//   user root:    $KIV_USER_SETTINGS, else $XDG_CONFIG_HOME/KIVCommon2/user-settings.json
//   machine root: $KIV_MACHINE_SETTINGS names one file of its own; otherwise
//                 the folder shared by the machine's users (SharedSettingsFolder),
//                 $KIV_MACHINE_SETTINGS_DIR, else /var/lib/KIVCommon2, whose
//                 files of every user are read, the latest write of a value
//                 winning. When this user cannot write there, writes go to
//                 $XDG_STATE_HOME/KIVCommon2/machine-settings.json, which is
//                 read with them.
class SettingsFile {
public:
    // `now` gives the time stamped on each write, which only breaks ties.
    explicit SettingsFile(SettingsRoot root, qint64 (*now)() = &FileStatus::now);

    std::optional<QString> read(const QString& keyPath, const QString& name) const;
    SettingsWriteResult writeText(const QString& keyPath, const QString& name, const QString& value);
    SettingsWriteResult writeNumber(const QString& keyPath, const QString& name, qint32 value);
    // True when the value existed and was removed.
    bool remove(const QString& keyPath, const QString& name);
    QList<SettingEntry> list(const QString& keyPath) const;

    // What keeps values of this root from being read, each with its reason:
    // a file that is there but gives no values (it is no settings document,
    // cannot be read, is too large), a shared folder too full to list.
    // Another user's file that is not theirs or that they keep to
    // themselves is no problem: it has nothing to read.
    QStringList problems() const;

    // The largest file of another user that is read.
    static constexpr qint64 kMaxForeignFileSize = 256 * 1024;

    // The files consulted for reading, the one written to first.
    QStringList readLocations() const;
    // The file that writes go to.
    QString writeLocation() const;

private:
    // One file of the root: its folder and name, and the user who must own
    // it (another user's file is read only when it is really theirs).
    struct Source {
        QString folder;
        QString name;
        std::optional<uid_t> owner;
        bool shared = false; // in the machine's shared folder

        QString path() const;
        // Another user's, read with the limits that keep out their junk.
        bool foreign() const;
        bool operator==(const Source& other) const { return folder == other.folder && name == other.name; }
    };

    Source writeSource() const;
    QList<Source> sources(QStringList* problems = nullptr) const;
    // Change one value of the writer's file: `make` gives the value to store
    // for its version and stamp, or is empty to remove the value.
    SettingsWriteResult update(const QString& keyPath, const QString& name,
                               const std::function<QJsonObject(SettingsDocument::Written)>& make);

    SettingsRoot root_;
    qint64 (*now_)();
};

} // namespace kiv
