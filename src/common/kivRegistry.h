#pragma once

#include "../platform/KivExport.h"

#include <QList>
#include <QString>

namespace kiv {

class KIVDatabase;

// The key shared by all titles, holding the developer and support switches
// and the library's own settings.
inline const QString kGlobalKey = QStringLiteral("Software\\Orvane Darive");

// Where a setting of the library lives: its root, and whether it is under
// the title key (the data value "registrypath") or the global key.
struct KIV_EXPORT SettingDefinition {
    const char* name; // value name; a trailing '#' stands for an appended number
    bool machineRoot;
    bool globalKey;
    const char* meaning;
};

// Every setting the library reads or writes.
KIV_EXPORT const QList<SettingDefinition>& SettingsTable();

// Read a value under the machine-wide or per-user root; "" when missing.
KIV_EXPORT QString GetMachineSetting(const QString& valueName, const QString& keyPath);
KIV_EXPORT QString GetUserSetting(const QString& valueName, const QString& keyPath);

// Store a text value, creating the key path. A write that cannot be done
// shows the unexpected-error message titled "SaveMachineSetting <name>" or
// "SaveUserSetting <name>", naming the file and the reason.
KIV_EXPORT void SaveMachineSetting(const QString& valueName, const QString& keyPath, const QString& value);
KIV_EXPORT void SaveUserSetting(const QString& valueName, const QString& keyPath, const QString& value);

// A value name ending in a number: ("GuideJump", 3) gives "GuideJump3".
KIV_EXPORT QString NumberedName(const QString& baseName, qint64 number);

// The title key: the data value "registrypath", a missing row announced.
KIV_EXPORT QString GetRegistryPath(KIVDatabase& db);

// The title's team id: the machine setting "RealTeamID" under the title key
// when present (its leading number), else the data value "teamid", which
// must be a number (ErrTypeMismatch otherwise). A stored id out of the 32-bit
// range counts as none.
KIV_EXPORT qint32 GetTeamID(KIVDatabase& db);

// The password of the title's content databases: the machine setting
// "ContentPassword" under the global key, "q7bx2mw" when it is not set.
KIV_EXPORT QString ContentPassword();
inline const QString kContentPasswordName = QStringLiteral("ContentPassword");
inline const QString kStandardContentPassword = QStringLiteral("q7bx2mw");

} // namespace kiv
