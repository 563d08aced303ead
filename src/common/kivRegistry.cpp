#include "common/kivRegistry.h"

#include "common/KIVDatabase.h"
#include "common/TitleManifest.h"
#include "common/kivNumbers.h"
#include "common/kivapp.h"
#include "platform/SettingsStore.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const TitleManifest::Entries requirements{
    {Kind::Data, QStringLiteral("registrypath"), {}, QStringLiteral("GetRegistryPath"),
     QStringLiteral("announces the missing field; the title's settings go to the top of the settings store")},
    {Kind::Data, QStringLiteral("teamid"), {}, QStringLiteral("GetTeamID"),
     QStringLiteral("announces the missing field, then fails with a type mismatch unless RealTeamID is set")},
};

QString read(SettingsRoot root, const QString& valueName, const QString& keyPath)
{
    return settingsStore(root).read(keyPath, valueName).value_or(QString());
}

} // namespace

QString GetMachineSetting(const QString& valueName, const QString& keyPath)
{
    return read(SettingsRoot::Machine, valueName, keyPath);
}

QString GetUserSetting(const QString& valueName, const QString& keyPath)
{
    return read(SettingsRoot::User, valueName, keyPath);
}

void SaveMachineSetting(const QString& valueName, const QString& keyPath, const QString& value)
{
    settingsStore(SettingsRoot::Machine).writeText(keyPath, valueName, value);
}

void SaveUserSetting(const QString& valueName, const QString& keyPath, const QString& value)
{
    settingsStore(SettingsRoot::User).writeText(keyPath, valueName, value);
}

QString NumberedName(const QString& baseName, qint64 number)
{
    return baseName + QString::number(number);
}

QString GetRegistryPath(KIVDatabase& db)
{
    return GetData(db, QStringLiteral("registrypath"), true);
}

qint32 GetTeamID(KIVDatabase& db)
{
    const QString realTeam = GetMachineSetting(QStringLiteral("RealTeamID"), GetRegistryPath(db));
    if (!realTeam.isEmpty())
        return ToLong(RoundHalfEven(LeadingNumber(realTeam)));
    return ToLong(GetData(db, QStringLiteral("teamid"), true));
}

QString ContentPassword()
{
    const QString password = GetMachineSetting(QStringLiteral("ContentPassword"), kGlobalKey);
    return password.isEmpty() ? QStringLiteral("q7bx2mw") : password;
}

} // namespace kiv
