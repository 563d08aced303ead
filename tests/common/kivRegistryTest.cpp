#include "common/kivRegistry.h"
#include "common/KIVDatabase.h"
#include "common/Strings.h"
#include "common/kivapp.h"
#include "platform/KivError.h"
#include "platform/SettingsStore.h"
#include "support/KivTest.h"
#include "support/TestTitle.h"

#include <QDir>

using namespace kiv;

namespace {

const QString kTitleKey = QStringLiteral("Software\\Orvane Darive\\Sample Title");

class RegistryTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<test::TestTitle>(tempPath(QStringLiteral("title")));
        title->addData(QStringLiteral("registrypath"), kTitleKey);
        title->addData(QStringLiteral("teamid"), QStringLiteral("5"));
        ASSERT_EQ(db.start(title->appPath()), QString());
    }

    std::unique_ptr<test::TestTitle> title;
    KIVDatabase db;
};

TEST_F(RegistryTest, SettingsRoundTripUnderBothRoots)
{
    SaveUserSetting(QStringLiteral("VolFX"), kTitleKey, QStringLiteral("-500"));
    SaveMachineSetting(QStringLiteral("VolFX"), kTitleKey, QStringLiteral("True"));
    EXPECT_EQ(GetUserSetting(QStringLiteral("VolFX"), kTitleKey), QStringLiteral("-500"));
    EXPECT_EQ(GetMachineSetting(QStringLiteral("VolFX"), kTitleKey), QStringLiteral("True"));
    EXPECT_EQ(GetUserSetting(QStringLiteral("Missing"), QStringLiteral("No\\Such\\Key")), QString());
    SaveUserSetting(QStringLiteral("Deep"), QStringLiteral("A\\B\\C\\D"), QStringLiteral("x"));
    EXPECT_EQ(GetUserSetting(QStringLiteral("Deep"), QStringLiteral("A\\B\\C\\D")), QStringLiteral("x"));
}

// A write that could not be done is never dropped without a word: the
// shared unexpected-error message names the routine, the value and the file.
TEST_F(RegistryTest, FailedWritesAreReported)
{
    const QString userFile = tempPath(QStringLiteral("user-settings.json"));
    ASSERT_TRUE(QDir().mkdir(userFile)); // something that is no file in its place
    SaveUserSetting(QStringLiteral("VolFX"), kTitleKey, QStringLiteral("-500"));
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 75, SaveUserSetting VolFX"));
    EXPECT_TRUE(presenter_.messages[0].text.contains(userFile)) << qPrintable(presenter_.messages[0].text);
    EXPECT_EQ(presenter_.messages[0].icon, MessageIcon::Critical);

    const QString machineFile = tempPath(QStringLiteral("machine-settings.json"));
    ASSERT_TRUE(QDir().mkdir(machineFile));
    SaveMachineSetting(QStringLiteral("GuessWho"), kTitleKey, QStringLiteral("12"));
    ASSERT_EQ(presenter_.messages.size(), 2);
    EXPECT_EQ(presenter_.messages[1].title, QStringLiteral("Unexpected Error 75, SaveMachineSetting GuessWho"));
}

TEST_F(RegistryTest, NumberedNamesHaveNoSeparator)
{
    EXPECT_EQ(NumberedName(QStringLiteral("GuideJump"), 3), QStringLiteral("GuideJump3"));
    EXPECT_EQ(NumberedName(QStringLiteral("8Puzzle"), 2), QStringLiteral("8Puzzle2"));
}

TEST_F(RegistryTest, TeamIdFromSettingOrData)
{
    struct Case {
        const char* realTeamId; // nullptr: not set
        bool asNumber;
        qint32 expected;
    };
    const Case cases[] = {{nullptr, false, 5}, {"", false, 5},    {"12abc", false, 12},
                          {"  7", false, 7},   {"2.5", false, 2}, {"3.5", false, 4},
                          {"abc", false, 0},   {"42", true, 42},  {"-3", true, -3}};
    for (const Case& c : cases) {
        service<SettingsStore>().remove(SettingsRoot::Machine, kTitleKey, QStringLiteral("RealTeamID"));
        if (c.realTeamId && c.asNumber)
            service<SettingsStore>().writeNumber(SettingsRoot::Machine, kTitleKey, QStringLiteral("RealTeamID"),
                                                 QString::fromLatin1(c.realTeamId).toInt());
        else if (c.realTeamId)
            SaveMachineSetting(QStringLiteral("RealTeamID"), kTitleKey, QString::fromLatin1(c.realTeamId));
        EXPECT_EQ(GetTeamID(db), c.expected) << (c.realTeamId ? c.realTeamId : "(none)");
    }
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(RegistryTest, TeamIdThatIsNoNumberRaises)
{
    title->addData(QStringLiteral("teamid"), QStringLiteral("first"));
    try {
        GetTeamID(db);
        FAIL();
    } catch (const KivError& e) {
        EXPECT_EQ(e.number(), ErrTypeMismatch);
    }
}

TEST_F(RegistryTest, MissingRegistryPathAnnouncedAndEmpty)
{
    title->execute(QStringLiteral("DELETE FROM data WHERE id = 'registrypath'"));
    EXPECT_EQ(GetRegistryPath(db), QString());
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Missing field registrypath in data table"));
}

TEST_F(RegistryTest, ContentPasswordIsASettingWithDefault)
{
    EXPECT_EQ(ContentPassword(), QStringLiteral("q7bx2mw"));
    SaveMachineSetting(QStringLiteral("ContentPassword"), kGlobalKey, QStringLiteral("other"));
    EXPECT_EQ(ContentPassword(), QStringLiteral("other"));
    KIVDatabase wrong;
    EXPECT_FALSE(wrong.start(title->appPath()).isEmpty());
}

class StringsTest : public RegistryTest {};

TEST_F(StringsTest, LookupsStartLazilyAndKeepTheFirstFolder)
{
    title->addText(QStringLiteral("hello"), QStringLiteral("A\r\nB"));
    test::TestTitle other(tempPath(QStringLiteral("other")));
    other.addText(QStringLiteral("hello"), QStringLiteral("other"));
    Strings strings;
    EXPECT_EQ(strings.getString(title->appPath(), QStringLiteral("hello")), QStringLiteral("A\nB"));
    EXPECT_EQ(strings.getString(other.appPath(), QStringLiteral("hello")), QStringLiteral("A\nB"));
    EXPECT_EQ(strings.getStringVB(QStringLiteral("hello")), QStringLiteral("A\r\nB"));
    EXPECT_EQ(strings.getData(other.appPath(), QStringLiteral("teamid")), QStringLiteral("5"));
    EXPECT_EQ(strings.getDataVB(QStringLiteral("teamid")), QStringLiteral("5"));
    EXPECT_EQ(strings.appPath(), title->appPath());
}

// The lookups that do not start the control report the lookup that failed.
TEST_F(StringsTest, UnstartedLookupFails)
{
    Strings strings;
    EXPECT_EQ(strings.getStringVB(QStringLiteral("hello")), QString());
    EXPECT_EQ(GetString(strings.database(), QStringLiteral("bye")), QString());
    EXPECT_EQ(strings.getDataVB(QStringLiteral("teamid")), QString());
    ASSERT_EQ(presenter_.messages.size(), 3) << "one message a lookup";
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 91, GetString hello"));
    EXPECT_EQ(presenter_.messages[1].title, QStringLiteral("Unexpected Error 91, GetString bye"));
    EXPECT_EQ(presenter_.messages[2].title, QStringLiteral("Unexpected Error 91, GetData teamid"));
}

// What the host of a wrong folder calls first: one message, naming the file.
TEST_F(StringsTest, AWrongFolderIsOneMessage)
{
    Strings strings;
    const QString wrong = tempPath(QStringLiteral("wrong"));
    strings.start(wrong);
    EXPECT_EQ(strings.getString(wrong, QStringLiteral("sample_title")), QString());
    EXPECT_EQ(strings.getData(wrong, QStringLiteral("team_name")), QString());
    EXPECT_FALSE(strings.jumpToGuide());
    EXPECT_EQ(strings.getAppVolume(), 7);
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_TRUE(presenter_.messages[0].text.contains(wrong + QStringLiteral("/data.kiv")));
}

TEST_F(StringsTest, KeepsItsDesignSizeInALayout)
{
    Strings strings;
    EXPECT_EQ(strings.sizeHint(), QSize(54, 33)); // 810 x 495 twips
    EXPECT_EQ(strings.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(strings.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST_F(StringsTest, JumpToGuideIsOneShot)
{
    Strings strings;
    strings.start(title->appPath());
    EXPECT_FALSE(strings.jumpToGuide());
    SaveUserSetting(QStringLiteral("JumpToGuide"), kTitleKey, QStringLiteral("True"));
    EXPECT_TRUE(strings.jumpToGuide());
    EXPECT_FALSE(strings.jumpToGuide());
    EXPECT_EQ(GetUserSetting(QStringLiteral("JumpToGuide"), kTitleKey), QStringLiteral("False"));
    SaveUserSetting(QStringLiteral("JumpToGuide"), kTitleKey, QStringLiteral("true"));
    EXPECT_FALSE(strings.jumpToGuide()) << "only the exact text True counts";
}

TEST_F(StringsTest, LoadedMarkAndAppVolume)
{
    Strings strings;
    strings.start(title->appPath());
    strings.setLoaded();
    EXPECT_EQ(GetUserSetting(QStringLiteral("KIVLoaded"), kTitleKey), QStringLiteral("True"));
    EXPECT_EQ(strings.getAppVolume(), 7);
    SaveUserSetting(QStringLiteral("Volume"), kTitleKey, QStringLiteral("3.5 loud"));
    EXPECT_EQ(strings.getAppVolume(), 4);
    SaveUserSetting(QStringLiteral("Volume"), kTitleKey, QStringLiteral("none"));
    EXPECT_EQ(strings.getAppVolume(), 0);
}

// Stored values are outside input: one out of range falls back as a missing
// one does, and nothing is raised or shown.
TEST_F(StringsTest, StoredNumbersOutOfRangeCountAsNone)
{
    Strings strings;
    strings.start(title->appPath());
    for (const char* volume : {"70000", "-32769", "1e999", "99999999999"}) {
        SaveUserSetting(QStringLiteral("Volume"), kTitleKey, QString::fromLatin1(volume));
        EXPECT_EQ(strings.getAppVolume(), 7) << volume;
    }
    SaveUserSetting(QStringLiteral("Volume"), kTitleKey, QStringLiteral("-32768"));
    EXPECT_EQ(strings.getAppVolume(), -32768) << "the range itself is kept";
    for (const char* team : {"99999999999", "-2147483649", "1e10"}) {
        SaveMachineSetting(QStringLiteral("RealTeamID"), kTitleKey, QString::fromLatin1(team));
        EXPECT_EQ(GetTeamID(strings.database()), 5) << team;
    }
    SaveMachineSetting(QStringLiteral("RealTeamID"), kTitleKey, QStringLiteral("2147483647"));
    EXPECT_EQ(GetTeamID(strings.database()), 2147483647);
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

} // namespace
