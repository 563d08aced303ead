// The sound control's settings menu and its message operations: volume
// steps from the stored volumes, the message entries, the new-message flag,
// on a fake sound system and a message viewer that records what it opens.
#include "sound/SoundSettingsMenu.h"

#include "common/KIVDatabase.h"
#include "common/kivRegistry.h"
#include "generator/WaveWriter.h"
#include "platform/KivError.h"
#include "platform/fake/FakeSoundSystem.h"
#include "sound/MessageViewer.h"
#include "sound/sound.h"
#include "support/KivTest.h"
#include "support/SponsorMessages.h"
#include "support/TestTitle.h"

#include <QAction>
#include <QMenu>

namespace kiv::test {
namespace {

// The settings key shared by both sides of these tests. SetUp stores it in the title as
// "registrypath", and the tests read and write settings under it directly, so the two must stay
// the same.
const QString kTitleKey = QStringLiteral("Software\\Orvane Darive\\Menu Test");

// Records the message windows it is asked for; can fail as a window whose
// skin is missing does.
class RecordingViewer : public MessageViewer {
public:
    struct Shown {
        qint32 set;
        bool modal;
        QString appPath;
        // Noted during the call as a plain flag, so that checking it later does not depend on the
        // connection still being open.
        bool databaseOpen;
    };
    void showMessages(QWidget*, KIVDatabase& db, const QString& appPath, qint32 setNumber, bool modal) override
    {
        // Recorded before the throw, so a window that fails still counts as asked for.
        shown.append({setNumber, modal, appPath, db.getDB() != nullptr});
        if (fail)
            throw KivError::standard(ErrFileNotFound);
    }
    QList<Shown> shown;
    bool fail = false;
};

// Runs a sound control against a fake sound system and a recording viewer. The title starts
// without a message table; tests that need one call withMessages, which keeps "no table" and
// "empty table" apart as separate cases.
class SoundMessagesTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title_ = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title_->addData(QStringLiteral("registrypath"), kTitleKey);
        app_ = title_->appPath();
    }

    // Set 1 holds the team messages and set 2 the sponsor's. With both arguments false the table
    // is created but stays empty.
    void withMessages(bool team, bool sponsor)
    {
        createMessageTable(*title_);
        if (team)
            addMessage(*title_, 1, QStringLiteral("2001-01-01"), QStringLiteral("team"));
        if (sponsor)
            addMessage(*title_, 2, QStringLiteral("2001-01-01"), QStringLiteral("sponsor"));
    }

    fake::FakeSoundSystem sounds_;
    // Each fake is declared before the ScopedService that refers to it, so it is still alive when
    // that is destroyed.
    ScopedService<SoundSystem> installedSounds_{sounds_};
    RecordingViewer viewer_;
    ScopedService<MessageViewer> installedViewer_{viewer_};
    std::unique_ptr<TestTitle> title_;
    QString app_;
};

TEST_F(SoundMessagesTest, HasMessagesCountsEachSet)
{
    const struct {
        bool team, sponsor;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (auto [team, sponsor] : cases) {
        // Every combination gets its own title folder, because rows added for one case would
        // otherwise count in the next.
        TestTitle title(tempPath(QStringLiteral("title-%1-%2").arg(team).arg(sponsor)));
        createMessageTable(title);
        if (team)
            addMessage(title, 1, QStringLiteral("2001-01-01"), QStringLiteral("t"));
        if (sponsor)
            addMessage(title, 2, QStringLiteral("2001-01-01"), QStringLiteral("s"));
        sound control;
        // The flags start as the opposite of what is expected, so a call that leaves either of
        // them unwritten fails the test.
        bool hasTeam = !team;
        bool hasSponsor = !sponsor;
        control.hasMessages(title.appPath(), hasTeam, hasSponsor);
        EXPECT_EQ(hasTeam, team);
        EXPECT_EQ(hasSponsor, sponsor);
    }
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(SoundMessagesTest, ATitleWithoutTheTableHasNoMessages)
{
    sound control;
    // Both start as true, so the call has to clear them itself when there is no table to look in.
    bool team = true;
    bool sponsor = true;
    control.hasMessages(app_, team, sponsor);
    EXPECT_FALSE(team);
    EXPECT_FALSE(sponsor);
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(SoundMessagesTest, ShowMessageOpensTheSetWithAConnection)
{
    withMessages(true, true);
    sound control;
    // No third argument is given here, and the viewer must still be asked for a modal window:
    // modal is the default.
    control.showMessage(app_, 2);
    control.showMessage(app_, 1, false);
    ASSERT_EQ(viewer_.shown.size(), 2);
    EXPECT_EQ(viewer_.shown[0].set, 2);
    EXPECT_TRUE(viewer_.shown[0].modal);
    EXPECT_EQ(viewer_.shown[0].appPath, app_);
    EXPECT_TRUE(viewer_.shown[0].databaseOpen);
    EXPECT_EQ(viewer_.shown[1].set, 1);
    EXPECT_FALSE(viewer_.shown[1].modal);

    viewer_.fail = true;
    // showMessage lets the error through to its caller, unlike the settings menu, which turns the
    // same failure into a message.
    EXPECT_THROW(control.showMessage(app_, 1), KivError) << "a window that cannot open fails its caller";
}

TEST_F(SoundMessagesTest, TheNewMessageFlagShowsTeamMessagesOnce)
{
    withMessages(true, true);
    const struct {
        qint32 flag;
        const char* value;
        bool shows;
    } cases[] = {{1, "True", true}, {2, "True", true}, {1, "true", false},
                 {1, "Yes", false}, {3, "", false},    {1, "False", false}};
    for (auto [flag, value, shows] : cases) {
        const QString name = QStringLiteral("NewMessage%1").arg(flag);
        SaveMachineSetting(name, kTitleKey, QString::fromLatin1(value));
        // The viewer is shared by all the cases, so windows recorded for the previous one must be
        // dropped before counting.
        viewer_.shown.clear();
        sound control;
        control.checkNewMessage(app_, flag);
        // An ASSERT, because the checks below read the first entry and must not run on an empty
        // list.
        ASSERT_EQ(viewer_.shown.size(), shows ? 1 : 0) << name.toStdString() << "=" << value;
        if (shows) {
            EXPECT_EQ(viewer_.shown[0].set, 1) << "team messages, whatever the flag";
            EXPECT_TRUE(viewer_.shown[0].modal);
        }
        // The setting ends up as "False" in every case, including those whose value opened no
        // window.
        EXPECT_EQ(GetMachineSetting(name, kTitleKey), QStringLiteral("False"));
    }
}

TEST_F(SoundMessagesTest, TheFlagIsClearedEvenWhenTheWindowFails)
{
    withMessages(true, false);
    SaveMachineSetting(QStringLiteral("NewMessage1"), kTitleKey, QStringLiteral("True"));
    viewer_.fail = true;
    sound control;
    EXPECT_THROW(control.checkNewMessage(app_, 1), KivError);
    // The error has left checkNewMessage, yet the flag is already cleared, so another check would
    // not open the failing window again.
    EXPECT_EQ(GetMachineSetting(QStringLiteral("NewMessage1"), kTitleKey), QStringLiteral("False"));
}

// Adds the title's captions and a way to work the menu without a user. showMenu reads the menu
// while it is up into captions_ and checked_, which the tests examine afterwards.
class SoundSettingsMenuTest : public SoundMessagesTest {
protected:
    void SetUp() override
    {
        // The base class creates title_, which the captions below are added to, so it has to run
        // first.
        SoundMessagesTest::SetUp();
        const std::pair<const char*, const char*> captions[] = {
            {"ax_sound_fx", "Effects"},
            {"ax_sound_music", "Music"},
            {"ax_sound_video", "Video"},
            {"ax_sound_ambient", "Crowd"},
            {"ax_startup_mnu_Messages_team", "Team news"},
            {"ax_startup_mnu_Messages_sponsor", "From our sponsor"},
        };
        for (auto [id, text] : captions)
            title_->addText(QLatin1String(id), QString::fromLatin1(text));
    }

    // Show the menu, read it while it is up, and pick `choice` (an entry's
    // name, or nothing).
    void showMenu(sound& control, const char* choice = nullptr)
    {
        // The presenter calls this in place of showing the menu, and the action returned stands
        // for the user's pick. Null means the menu was closed without one.
        presenter_.onMenu = [this, choice](QMenu& menu) -> QAction* {
            shownMenu_ = &menu;
            // Both lists are rebuilt each time, so they describe the latest menu and not a sum of
            // several.
            captions_.clear();
            for (QAction* entry : menu.actions()) {
                // Hidden entries are left out, so a test sees what the user would see whether an
                // entry is hidden or absent.
                if (entry->isVisible())
                    captions_.append(entry->text());
            }
            checked_.clear();
            // The order here fixes the order of checked_, whatever the menu's own. All four
            // submenus must be found even when one is hidden, as its steps are read without a null
            // check.
            for (const char* submenu : {"mnuFx", "mnuMusic", "mnuVideo", "mnuAmbience"}) {
                const QMenu* steps = menu.findChild<QMenu*>(QLatin1String(submenu));
                for (QAction* step : steps->actions()) {
                    if (step->isChecked())
                        checked_.append(step->objectName());
                }
            }
            // findChild searches the submenus too, so a step can be picked directly by its name. A
            // misspelt name gives null and acts like closing the menu, which shows up later as a
            // volume not stored.
            return choice ? menu.findChild<QAction*>(QLatin1String(choice)) : nullptr;
        };
        control.showSettingsMenu(app_);
    }

    void writeSound(const QString& relativePath)
    {
        title_->writeFile(relativePath, sample::waveFile(sample::tone(440, 1.0, 0.5, 2, 22050), 2, 22050));
    }

    // Not owned. It is read after showMenu has returned, while the control that showed the menu is
    // still alive.
    QMenu* shownMenu_ = nullptr;
    QStringList captions_;
    QStringList checked_;
};

TEST_F(SoundSettingsMenuTest, ShowsTheStoredStepsAndTheTitlesCaptions)
{
    withMessages(true, true);
    // Effects at -10000 are step 0 and music at -1300 is step 3. Video gets a value between the
    // steps, and ambience is left unset; both must come out as step 5.
    SaveUserSetting(QStringLiteral("VolFX"), kTitleKey, QStringLiteral("-10000"));
    SaveUserSetting(QStringLiteral("VolMusic"), kTitleKey, QStringLiteral("-1300"));
    SaveUserSetting(QStringLiteral("VolVideo"), kTitleKey, QStringLiteral("-600"));
    sound control;
    showMenu(control);
    EXPECT_EQ(presenter_.menuCount, 1);
    EXPECT_EQ(captions_, (QStringList{"Team news", "From our sponsor", "Effects", "Music", "Video", "Crowd"}));
    EXPECT_EQ(checked_,
              (QStringList{"mnuFxSetting(0)", "mnuMusicSetting(3)", "mnuVideoSettings(5)", "mnuAmbienceSettings(5)"}))
        << "-600 is no step of its own; an absent volume is full";
    const QMenu* music = shownMenu_->findChild<QMenu*>(QStringLiteral("mnuMusic"));
    QStringList steps;
    for (QAction* step : music->actions())
        steps.append(step->text());
    EXPECT_EQ(steps, (QStringList{"0", "1", "2", "3", "4", "5"}));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(SoundSettingsMenuTest, OffersOnlyTheMessagesTheTitleHas)
{
    // The table exists but has no sponsor rows, so the entry depends on the set's content and not
    // on the table alone.
    withMessages(true, false);
    sound control;
    showMenu(control);
    EXPECT_TRUE(captions_.contains(QStringLiteral("Team news")));
    EXPECT_FALSE(captions_.contains(QStringLiteral("From our sponsor")));
}

TEST_F(SoundSettingsMenuTest, NoThemesLeavesTheAmbienceOutForGood)
{
    SaveMachineSetting(QStringLiteral("NoThemes"), kTitleKey, QStringLiteral("Yes"));
    sound control;
    showMenu(control);
    EXPECT_EQ(captions_, (QStringList{"Effects", "Music", "Video"}));
    // Changing the setting has no effect on a control that has already shown its menu. The second
    // control below reads it afresh and offers the ambience again.
    SaveMachineSetting(QStringLiteral("NoThemes"), kTitleKey, QStringLiteral("No"));
    showMenu(control);
    EXPECT_EQ(captions_, (QStringList{"Effects", "Music", "Video"}));

    sound other;
    showMenu(other);
    EXPECT_TRUE(captions_.contains(QStringLiteral("Crowd")));
}

TEST_F(SoundSettingsMenuTest, AStepStoresItsVolumeAndAppliesItAtOnce)
{
    // The files lie in the folder of their sound type and carry the .kiv ending, while
    // playStreamedSound is given the bare name.
    writeSound(QStringLiteral("sound\\music\\theme.kiv"));
    writeSound(QStringLiteral("sound\\ambience\\crowd.kiv"));
    sound control;
    control.playStreamedSound(app_, sound::music, QStringLiteral("theme"), true);
    control.playStreamedSound(app_, sound::ambience, QStringLiteral("crowd"), true);
    showMenu(control, "mnuMusicSetting(3)");
    EXPECT_EQ(GetUserSetting(QStringLiteral("VolMusic"), kTitleKey), QStringLiteral("-1300"));
    // Shows that the buffer already playing was changed, not just the stored setting. The path is
    // joined without a separator because app_ ends in one.
    EXPECT_EQ(sounds_.buffersOf(app_ + QStringLiteral("sound/music/theme.kiv")).front()->volume, -1300);
    showMenu(control, "mnuAmbienceSettings(1)");
    EXPECT_EQ(sounds_.buffersOf(app_ + QStringLiteral("sound/ambience/crowd.kiv")).front()->volume, -4500);
    // No effect is playing here, so this step has nothing to adjust and must still be stored.
    showMenu(control, "mnuFxSetting(0)");
    EXPECT_EQ(GetUserSetting(QStringLiteral("VolFX"), kTitleKey), QStringLiteral("-10000"));
    // Opened once more without a pick, to see that the ticks follow the volumes just stored.
    showMenu(control);
    EXPECT_TRUE(checked_.contains(QStringLiteral("mnuMusicSetting(3)")));
    EXPECT_TRUE(checked_.contains(QStringLiteral("mnuFxSetting(0)")));
}

TEST_F(SoundSettingsMenuTest, AVideoStepIsOnlyStored)
{
    // The video clip lies directly in the title folder, not below "sound" like the music and
    // ambience files.
    writeSound(QStringLiteral("clip.kiv"));
    sound control;
    control.playStreamedSound(app_, sound::video, QStringLiteral("clip"));
    showMenu(control, "mnuVideoSettings(1)");
    EXPECT_EQ(GetUserSetting(QStringLiteral("VolVideo"), kTitleKey), QStringLiteral("-4500"));
    // The clip started with no stored volume and so at 0, which is full. Step 1 stores -4500, but
    // the running buffer stays at 0.
    EXPECT_EQ(sounds_.buffers().front()->volume, 0) << "a playing video keeps its volume until it starts again";
}

TEST_F(SoundSettingsMenuTest, TheMessageEntriesOpenTheirSetModally)
{
    withMessages(true, true);
    sound control;
    // The sponsor's entry is picked first, so the recorded sets 2 and 1 follow the picks and not
    // the order of the entries.
    showMenu(control, "mnuMessage(2)");
    showMenu(control, "mnuMessage(1)");
    ASSERT_EQ(viewer_.shown.size(), 2);
    EXPECT_EQ(viewer_.shown[0].set, 2);
    EXPECT_EQ(viewer_.shown[1].set, 1);
    EXPECT_TRUE(viewer_.shown[1].modal);

    viewer_.fail = true;
    // The viewer throws error 53, file not found. The menu catches it and presents it under its
    // own title, so the error never reaches the code that opened the menu.
    EXPECT_NO_THROW(showMenu(control, "mnuMessage(1)"));
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 53, sound settings menu"));
}

TEST_F(SoundSettingsMenuTest, ATitleWithoutMessagesStillSetsEveryVolume)
{
    sound control;
    // Step 2 means -2500 for all four kinds of sound. The title has no message table, which must
    // neither stop the menu nor raise an error.
    for (const char* step : {"mnuFxSetting(2)", "mnuMusicSetting(2)", "mnuVideoSettings(2)", "mnuAmbienceSettings(2)"})
        showMenu(control, step);
    EXPECT_EQ(presenter_.menuCount, 4);
    for (const char* setting : {"VolFX", "VolMusic", "VolVideo", "VolAmbience"})
        EXPECT_EQ(GetUserSetting(QLatin1String(setting), kTitleKey), QStringLiteral("-2500")) << setting;
    EXPECT_EQ(captions_, (QStringList{"Effects", "Music", "Video", "Crowd"}));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(SoundSettingsMenuTest, MissingCaptionsAreAnnouncedOnceWhenTheMenuFirstShows)
{
    TestTitle bare(tempPath(QStringLiteral("bare")));
    bare.addData(QStringLiteral("registrypath"), kTitleKey);
    // showMenu opens the menu for app_, so it is pointed at the title without captions. The
    // settings key was still added to that title, so its settings are found as usual.
    app_ = bare.appPath();
    sound control;
    control.getVolume(app_, sound::fx);
    EXPECT_TRUE(presenter_.messages.isEmpty()) << "a control that never shows its menu reads no captions";
    showMenu(control);
    // One message for each of the six captions the fixture gives its own title. The count stays at
    // six after the second menu, so the same control does not report them again.
    EXPECT_EQ(presenter_.messages.size(), 6);
    showMenu(control);
    EXPECT_EQ(presenter_.messages.size(), 6);
}

} // namespace
} // namespace kiv::test
