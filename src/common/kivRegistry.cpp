#include "common/kivRegistry.h"

#include "common/KIVDatabase.h"
#include "common/Manifests.h"
#include "common/kivNumbers.h"
#include "common/kivapp.h"
#include "platform/SettingsStore.h"

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

QString read(SettingsRoot root, const QString& valueName, const QString& keyPath)
{
    // A missing value and one stored as empty text look the same to callers from here on.
    return service<SettingsStore>().read(root, keyPath, valueName).value_or(QString());
}

// A write that could not be done is an unexpected failure like any other:
// the user is told which file and why, and the caller goes on as it would
// after a lost write.
void save(SettingsRoot root, const QString& valueName, const QString& keyPath, const QString& value,
          const QString& routine)
{
    const SettingsWriteResult written = service<SettingsStore>().writeText(root, keyPath, valueName, value);
    // `routine` ends in a blank, so the title reads, for example, "SaveUserSetting VolFX".
    if (!written)
        ReportUnexpectedError(*written.failure, routine + valueName);
}

} // namespace

const TitleManifest::Entries& manifests::kivRegistry()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("every screen"),
        {
            {Kind::Data,
             QStringLiteral("registrypath"),
             {},
             QStringLiteral("GetRegistryPath"),
             QStringLiteral("announces the missing field; the title's settings go to the top of the settings store")},
            {Kind::Data,
             QStringLiteral("teamid"),
             {},
             QStringLiteral("GetTeamID"),
             QStringLiteral("announces the missing field, then fails with a type mismatch unless RealTeamID is set")},
        }};
    return requirements;
}

const QList<SettingDefinition>& SettingsTable()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // two flags are root and key: {true, false} is the machine root under the title key, {true,
    // true} the machine root under the global key, {false, false} the user root under the title
    // key.
    static const QList<SettingDefinition> table = {
        {"RealTeamID", true, false, "the title's team id (decimal); missing: the data value teamid"},
        {"Language", true, false, "the language column of the print room's captions"},
        {"NoThemes", true, false, "\"Yes\" hides the ambience entry of the sound settings menu"},
        {"NewMessage#", true, false, "\"True\" while the team message with that id waits to be shown once"},
        {"8Puzzle#", true, false, "fastest time of the sliding puzzle level"},
        {"GuessWho", true, false, "best guess-who score"},
        {"Guessjunior", true, false, "best junior guess-who score"},
        {"ContentPassword", true, true, "password of the title's content databases; missing: the titles' standard one"},
        {"VolFX", false, false, "effects volume in hundredths of a decibel, -10000 to 0"},
        {"VolMusic", false, false, "music volume, as VolFX"},
        {"VolAmbience", false, false, "ambience volume, as VolFX"},
        {"VolVideo", false, false, "video sound volume, as VolFX"},
        {"Volume", false, false, "the host's application volume; missing: 7"},
        {"JumpToGuide", false, false, "\"True\" asks the host once to open the guide"},
        {"KIVLoaded", false, false, "\"True\" once the host marked the title loaded"},
        {"GuideJump#", false, false, "\"False\" stops the guide prompt of that console"},
        {"QuizLevel", false, false, "current quiz level"},
        {"QuizWrong", false, false, "wrong quiz answers so far"},
        {"QuizRight", false, false, "right quiz answers so far"},
        {"Testing", false, true, "\"Yes\" adds diagnostic detail to the disc prompt, quiz and guess-who"},
        {"NoSoundErrors", false, true, "\"Yes\" suppresses sound error messages"},
    };
    return table;
}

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
    save(SettingsRoot::Machine, valueName, keyPath, value, QStringLiteral("SaveMachineSetting "));
}

void SaveUserSetting(const QString& valueName, const QString& keyPath, const QString& value)
{
    save(SettingsRoot::User, valueName, keyPath, value, QStringLiteral("SaveUserSetting "));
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
    // StoredLong() reads leniently: "12abc" gives team 12, and a text without a number gives 0,
    // which is returned as an id. An empty or out-of-range value goes on to the data value.
    if (const std::optional<qint32> realTeam =
            StoredLong(GetMachineSetting(QStringLiteral("RealTeamID"), GetRegistryPath(db))))
        return *realTeam;
    // ToLong() is strict where the stored setting is not: "12abc" as the data value raises
    // ErrTypeMismatch.
    return ToLong(GetData(db, QStringLiteral("teamid"), true));
}

QString ContentPassword()
{
    const QString password = GetMachineSetting(kContentPasswordName, kGlobalKey);
    return password.isEmpty() ? kStandardContentPassword : password;
}

} // namespace kiv
