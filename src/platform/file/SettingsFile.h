#pragma once

#include "platform/SettingsStore.h"

#include <QJsonObject>

namespace kiv {

// The settings of one root, kept in a JSON file.
//
// Every write takes an inter-process lock, reads the current file, changes one
// value and atomically replaces the file, so concurrent writers never lose
// each other's values and a crash mid-write leaves the previous file intact.
// Reads take no lock: they see either the old or the new file.
// A file that cannot be read or is no settings document reads as empty; the
// next write moves it aside to "<file>.unreadable" and starts a new file.
//
// Locations (environment, then default):
//   user root:    $KIV_USER_SETTINGS, else $XDG_CONFIG_HOME/KIVCommon2/user-settings.json
//   machine root: $KIV_MACHINE_SETTINGS, else /var/lib/KIVCommon2/machine-settings.json.
//                 When that folder is not writable by the current user,
//                 writes go to $XDG_STATE_HOME/KIVCommon2/machine-settings.json,
//                 and reads look there first.
class SettingsFile {
public:
    explicit SettingsFile(SettingsRoot root);

    std::optional<QString> read(const QString& keyPath, const QString& name) const;
    bool writeText(const QString& keyPath, const QString& name, const QString& value);
    bool writeNumber(const QString& keyPath, const QString& name, qint32 value);
    bool remove(const QString& keyPath, const QString& name);
    QList<SettingEntry> list(const QString& keyPath) const;

    // The files consulted for reading, the first with precedence.
    QStringList readLocations() const;
    // The file that writes go to.
    QString writeLocation() const;

private:
    bool update(const QString& keyPath, const QString& name, const QJsonObject* value);

    SettingsRoot root_;
};

} // namespace kiv
