// The sound control's logic on a fake sound system whose clock the test
// drives: channels and volumes, the sound table, load errors, the end watch
// and the waits.
#include "sound/sound.h"
#include "common/KivWindow.h"
#include "common/TitleManifest.h"
#include "common/kivRegistry.h"
#include "generator/WaveWriter.h"
#include "platform/fake/FakeSoundSystem.h"
#include "support/KivTest.h"
#include "support/TestTitle.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <utility>

namespace kiv::test {
namespace {

// Serves both as the title's "registrypath" entry and as the key setVolume() writes to. The two
// must stay equal, or the control would look for its volumes under another key than the one the
// tests fill.
const QString kTitleKey = QStringLiteral("Software\\Orvane Darive\\Sound Test");

// Each test gets a title folder on disk, a settings key and a fake sound system, all created
// before the test body builds its first control. Controls are locals of the test bodies, so they
// are gone before TearDown() removes the fake. Time stands still unless a test calls
// fake_.advance() or fake_.followRealTime().
class SoundTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        // Must come before any control is built: the control tries the device in its constructor,
        // as the failed-device test shows by finding a message right after construction.
        installService<SoundSystem>(&fake_);
        title_ = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title_->addData(QStringLiteral("registrypath"), kTitleKey);
        app_ = title_->appPath();
    }
    void TearDown() override
    {
        // The service pointer refers to a member of this fixture, so it is taken out before the
        // fixture and fake_ are destroyed.
        installService<SoundSystem>(nullptr);
        KivTest::TearDown();
    }

    // A stereo sound of `milliseconds` at 22050 Hz: 88.2 file bytes per ms.
    void writeSound(const QString& relativePath, int milliseconds)
    {
        // The division is by 1000.0 because an integer division would turn every length under a
        // second into zero: 60 ms must become 0.06 s.
        title_->writeFile(relativePath,
                          sample::waveFile(sample::tone(440, milliseconds / 1000.0, 0.5, 2, 22050), 2, 22050));
    }
    QString local(const QString& relativePath) const
    {
        // Gives the path under which the fake files its buffers: sound\fx\a.kiv becomes app_
        // followed by sound/fx/a.kiv. No separator is added because app_ already ends with one.
        // The argument is copied first, as replace() changes the string it is called on.
        return app_ + QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    // Finds the state of a sound that must have been loaded exactly once. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value. After a failed check
    // the caller still gets a valid reference, either to the first match or to a dummy that is
    // shared by later calls.
    fake::FakeBufferState& only(const QString& relativePath)
    {
        const auto found = fake_.buffersOf(local(relativePath));
        EXPECT_EQ(found.size(), 1u) << relativePath.toStdString();
        static fake::FakeBufferState none;
        return found.empty() ? none : *found.front();
    }
    void setVolume(const QString& name, const QString& value) { SaveUserSetting(name, kTitleKey, value); }
    // Calls the timer's handler by name and directly, as test and control live in one thread. The
    // end watch can so be stepped in time with fake_.advance() and does not depend on the timer's
    // real interval.
    void tick(sound& control) { QMetaObject::invokeMethod(&control, "Timer_end_Timer"); }
    // A running timer is the outward sign of an active end watch. The timer is found by object
    // name and used without a null check, so it has to stay a child of the control named
    // Timer_end.
    bool watching(sound& control) { return control.findChild<QTimer*>(QStringLiteral("Timer_end"))->isActive(); }

    fake::FakeSoundSystem fake_;
    std::unique_ptr<TestTitle> title_;
    QString app_;
};

// The mapping is exact and does not look for the nearest step: -600 lies between -1300 and -500
// but still gives step 5. Both fallbacks mean full volume, since step 5 and volume 0 belong
// together.
TEST_F(SoundTest, VolumeStepsMapOnlyTheListedValues)
{
    sound control;
    const std::pair<qint32, qint16> steps[] = {{-10000, 0}, {-4500, 1}, {-2500, 2}, {-1300, 3}, {-500, 4}, {0, 5}};
    for (auto [volume, step] : steps) {
        EXPECT_EQ(control.volToIndex(volume), step) << volume;
        EXPECT_EQ(control.indexToVol(step), volume) << step;
    }
    for (qint32 other : {-600, 250, -20000, 1})
        EXPECT_EQ(control.volToIndex(other), 5) << other;
    for (qint16 other : {-1, 6, 100})
        EXPECT_EQ(control.indexToVol(other), 0) << other;
}

TEST_F(SoundTest, StoredVolumesAreReadRoundedAndClamped)
{
    sound control;
    // Only the leading number counts: " -1300x" is read as -1300 and "loud" as 0. An exponent is
    // understood, so "-1e9" is a huge negative number that is then clamped to -10000. The upper
    // limit is 0, which is where "250" ends up, and "-2500.5" becomes -2500, not -2501.
    const std::pair<const char*, qint32> cases[] = {
        {"-600", -600}, {"250", 0},         {"-20000", -10000}, {"", 0},
        {"loud", 0},    {"-2500.5", -2500}, {" -1300x", -1300}, {"-1e9", -10000},
    };
    for (auto [stored, expected] : cases) {
        setVolume(QStringLiteral("VolMusic"), QString::fromLatin1(stored));
        EXPECT_EQ(control.getVolume(app_, sound::music), expected) << stored;
    }
    const std::pair<sound::soundType, const char*> folders[] = {{sound::fx, "sound\\fx\\"},
                                                                {sound::music, "sound\\music\\"},
                                                                {sound::ambience, "sound\\ambience\\"},
                                                                {sound::video, ""},
                                                                {sound::soundType(9), ""}};
    for (auto [channel, folder] : folders) {
        // Starts with a recognisable text, so that a path the call left alone cannot pass for one
        // it has set.
        QString path = QStringLiteral("unchanged");
        control.getVolume(app_, channel, path);
        EXPECT_EQ(path, QString::fromLatin1(folder)) << channel;
    }
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(SoundTest, SoundsLoadOncePerPathAndPlayAtTheChannelVolume)
{
    // One second is long enough for the sound to be still playing when it is played again 100 ms
    // later. A shorter one would have ended and would be started anew.
    writeSound(QStringLiteral("sound\\fx\\click.kiv"), 1000);
    setVolume(QStringLiteral("VolFX"), QStringLiteral("-600"));
    sound control;
    EXPECT_EQ(control.playStaticSound(app_, sound::fx, QStringLiteral("click")), 0);
    // The reference is kept while further sounds are loaded, so the checks below see later changes
    // to this same buffer.
    fake::FakeBufferState& click = only(QStringLiteral("sound\\fx\\click.kiv"));
    EXPECT_EQ(click.volume, -600);
    EXPECT_TRUE(click.options.staticBuffer);
    EXPECT_FALSE(click.options.globalFocus);

    // Replayed while playing: the same buffer at the new volume, not restarted.
    fake_.advance(100);
    setVolume(QStringLiteral("VolFX"), QStringLiteral("-2500"));
    // Deliberately the other play method with other options. The fake counts two plays but one
    // start, because the second play met a buffer that was already playing.
    control.playStreamedSound(app_, sound::fx, QStringLiteral("click"), true, true);
    EXPECT_EQ(fake_.buffers().size(), 1u);
    EXPECT_EQ(click.volume, -2500);
    EXPECT_EQ(click.plays, 2);
    EXPECT_EQ(click.starts, 1);
    EXPECT_TRUE(click.options.staticBuffer) << "the first load keeps its buffer";

    // The table is keyed by the exact path: another spelling is another sound.
    control.playStaticSound(app_, sound::fx, QStringLiteral("CLICK"));
    EXPECT_EQ(fake_.buffers().size(), 2u);
    // The title folder without its separator is the same folder.
    control.playStaticSound(app_.chopped(1), sound::fx, QStringLiteral("click"));
    EXPECT_EQ(fake_.buffers().size(), 2u);

    // The video channel names its sound relative to the title folder.
    control.playStaticSound(app_, sound::video, QStringLiteral("sound\\fx\\click"));
    // With no channel folder in front, the name given here already spells out sound\fx\click, so
    // it yields the table key of the first play and no third buffer.
    EXPECT_EQ(fake_.buffers().size(), 2u) << "the same path as the first play";
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(SoundTest, CheckVolumeUsesTheChannelOfTheFirstLoad)
{
    writeSound(QStringLiteral("sound\\fx\\a.kiv"), 1000);
    writeSound(QStringLiteral("sound\\music\\b.kiv"), 1000);
    sound control;
    control.playStaticSound(app_, sound::fx, QStringLiteral("a"));
    control.playStreamedSound(app_, sound::music, QStringLiteral("b"));
    // Plays the effect a second time through another channel. If the table took over the channel
    // of the latest play, checkVolume() would set -10000 from VolVideo instead of -1300 from
    // VolFX.
    control.playStaticSound(app_, sound::video, QStringLiteral("sound\\fx\\a"));
    setVolume(QStringLiteral("VolFX"), QStringLiteral("-1300"));
    setVolume(QStringLiteral("VolMusic"), QStringLiteral("-4500"));
    setVolume(QStringLiteral("VolVideo"), QStringLiteral("-10000"));
    control.checkVolume(app_);
    EXPECT_EQ(only(QStringLiteral("sound\\fx\\a.kiv")).volume, -1300);
    EXPECT_EQ(only(QStringLiteral("sound\\music\\b.kiv")).volume, -4500);
}

// Answers every message box at once, first running what the host would do
// while the box is up (its timers and events keep running).
class ReentrantPresenter : public RecordingPresenter {
public:
    MessageAnswer showMessage(const Message& message) override
    {
        // The callback is cleared before it runs. The sounds it plays raise boxes of their own,
        // and those would otherwise call it again without end.
        if (whileShown)
            std::exchange(whileShown, nullptr)();
        return RecordingPresenter::showMessage(message);
    }
    // Runs during the next box only; while it is empty, boxes are just recorded.
    std::function<void()> whileShown;
};

TEST_F(SoundTest, CheckVolumeCopesWithSoundsLoadedWhileABoxIsUp)
{
    // Without a settings key every volume lookup announces the missing
    // field, and while that box is up the host goes on playing sounds.
    TestTitle keyless(tempPath(QStringLiteral("keyless")));
    const QString app = keyless.appPath();
    const auto wave = sample::waveFile(sample::tone(440, 0.1, 0.5, 2, 22050), 2, 22050);
    // One sound is loaded up front and 39 more during the box, so the table grows a lot while
    // checkVolume() is walking through it. A walk that held on to a place in the table across the
    // box could then go wrong.
    for (int i = 0; i < 40; ++i)
        keyless.writeFile(QStringLiteral("sound\\fx\\s%1.kiv").arg(i), wave);
    ReentrantPresenter presenter;
    installService<MessagePresenter>(&presenter);
    sound control;
    control.playStaticSound(app, sound::fx, QStringLiteral("s0"));
    // Set only after s0 has been played, because that play looks up a volume too and its box would
    // use up the callback too early.
    presenter.whileShown = [&] {
        for (int i = 1; i < 40; ++i)
            control.playStaticSound(app, sound::fx, QStringLiteral("s%1").arg(i));
        // Saved after the nested plays, so none of them can have used -1300. Finding it on all 40
        // buffers shows that the running checkVolume() also reached the sounds added meanwhile.
        SaveUserSetting(QStringLiteral("VolFX"), QString(), QStringLiteral("-1300"));
    };
    control.checkVolume(app);
    // Puts the fixture's presenter back before the local one goes out of scope.
    installService<MessagePresenter>(&presenter_);
    ASSERT_EQ(fake_.buffers().size(), 40u);
    for (const auto& buffer : fake_.buffers())
        EXPECT_EQ(buffer->volume, -1300) << buffer->path.toStdString();
}

TEST_F(SoundTest, StopsAffectOnlyThisControlsSounds)
{
    writeSound(QStringLiteral("sound\\ambience\\wind.kiv"), 1000);
    sound first;
    sound second;
    first.playStreamedSound(app_, sound::ambience, QStringLiteral("wind"), true);
    second.playStreamedSound(app_, sound::ambience, QStringLiteral("wind"), true);
    // Buffers are listed in load order: index 0 belongs to the first control and index 1 to the
    // second, although both play the same file.
    const auto buffers = fake_.buffersOf(local(QStringLiteral("sound\\ambience\\wind.kiv")));
    ASSERT_EQ(buffers.size(), 2u);

    first.stopStaticSound(app_, sound::fx, QStringLiteral("wind")); // another channel: another path
    EXPECT_TRUE(buffers[0]->playing);
    first.stopStreamedSound(app_, sound::ambience, QStringLiteral("wind"));
    EXPECT_FALSE(buffers[0]->playing);
    EXPECT_TRUE(buffers[1]->playing);

    // The sound was stopped above, so it has to play again before stopSounds() can show an effect.
    first.playStreamedSound(app_, sound::ambience, QStringLiteral("wind"), true);
    first.stopSounds();
    EXPECT_FALSE(buffers[0]->playing);
    EXPECT_TRUE(buffers[1]->playing);
}

TEST_F(SoundTest, LoadFailuresShowOneSoundErrorAndAreRetried)
{
    sound control;
    // This first failure uses up the control's one error box. The unreadable file after it fails
    // as well but adds no message, which is why exactly one is expected.
    control.playStaticSound(app_, sound::fx, QStringLiteral("missing"));
    title_->writeFile(QStringLiteral("sound\\music\\text.kiv"), "this is no sound");
    control.playStreamedSound(app_, sound::music, QStringLiteral("text"));
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Sound error"));
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Error playStaticSound loading sound - missing"));
    EXPECT_EQ(presenter_.messages[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(fake_.buffers().empty());

    writeSound(QStringLiteral("sound\\fx\\missing.kiv"), 100);
    control.playStaticSound(app_, sound::fx, QStringLiteral("missing"));
    EXPECT_EQ(fake_.buffers().size(), 1u) << "a failed load is tried again";

    // The limit of one box is kept per control, so a fresh control reports again. Its text names
    // the method that was called, here the streamed play.
    sound other;
    other.playStreamedSound(app_, sound::music, QStringLiteral("text"));
    ASSERT_EQ(presenter_.messages.size(), 2) << "each control shows its own first error";
    EXPECT_EQ(presenter_.messages[1].text, QStringLiteral("Error playStreamedSound loading sound - text"));
}

TEST_F(SoundTest, SoundErrorsAreSilencedBySettingOrWithoutSoundCard)
{
    SaveUserSetting(QStringLiteral("NoSoundErrors"), kGlobalKey, QStringLiteral("Yes"));
    sound silenced;
    silenced.playStaticSound(app_, sound::fx, QStringLiteral("missing"));
    EXPECT_TRUE(presenter_.messages.isEmpty());

    SaveUserSetting(QStringLiteral("NoSoundErrors"), kGlobalKey, QStringLiteral("yes"));
    // The count of zero is what keeps this quiet. In the next test the device fails to open as
    // well, but the count is left alone and the failure is reported.
    fake_.deviceCount = 0;
    fake_.deviceOpens = false;
    sound noCard;
    EXPECT_FALSE(noCard.hasSoundCard());
    // Asks for both a signal and a wait. With nothing loaded there is no end to wait for, so the
    // call has to return at once with 0.
    EXPECT_EQ(noCard.playStaticSound(app_, sound::fx, QStringLiteral("missing"), false, true, true), 0);
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(SoundTest, AFailedDeviceIsReportedOnceAndLaterLoadsFailQuietly)
{
    writeSound(QStringLiteral("sound\\fx\\a.kiv"), 100);
    fake_.deviceOpens = false;
    sound control;
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].text, QStringLiteral("Failed to start DirectX7.DirectSound.\r\nReinstall "
                                                          "DirectX7 and ensure your sound card is working properly."));
    // The file exists and is valid, so it is the missing device that makes this load fail. The box
    // shown at construction was the only one, and the requested wait must not hang.
    control.playStaticSound(app_, sound::fx, QStringLiteral("a"), false, false, true);
    EXPECT_EQ(presenter_.messages.size(), 1);
    EXPECT_TRUE(fake_.buffers().empty());
}

TEST_F(SoundTest, PlatformFailuresAreReportedAsUnexpectedErrors)
{
    writeSound(QStringLiteral("sound\\fx\\a.kiv"), 100);
    sound control;
    // The first play has to succeed, since failPlay is set on a buffer that exists only once the
    // sound is loaded.
    control.playStaticSound(app_, sound::fx, QStringLiteral("a"));
    fake::FakeBufferState& a = only(QStringLiteral("sound\\fx\\a.kiv"));
    a.failPlay = true;
    control.playStaticSound(app_, sound::fx, QStringLiteral("a"));
    ASSERT_EQ(presenter_.messages.size(), 1);
    // The title is compared letter by letter, its spelling included, and ends with the name of the
    // method that failed.
    EXPECT_EQ(presenter_.messages[0].title, QStringLiteral("Unexpected Error 5, souce - playStaticSound"));

    // Without a sound card only the streamed play reports.
    fake_.deviceCount = 0;
    // The failure is armed anew before each play that is meant to fail.
    a.failPlay = true;
    control.playStaticSound(app_, sound::fx, QStringLiteral("a"));
    EXPECT_EQ(presenter_.messages.size(), 1);
    a.failPlay = true;
    control.playStreamedSound(app_, sound::fx, QStringLiteral("a"));
    EXPECT_EQ(presenter_.messages.size(), 2);
}

TEST_F(SoundTest, TheEndWatchFollowsThePlayPosition)
{
    writeSound(QStringLiteral("sound\\fx\\a.kiv"), 100);
    sound control;
    QSignalSpy finished(&control, &sound::evSignalFinished);
    control.playStaticSound(app_, sound::fx, QStringLiteral("a"), false, true);
    EXPECT_TRUE(watching(control));
    // Nine steps of 10 ms take the 100 ms sound to 90 ms, and each tick finds a new position. The
    // 20 ms after the loop carry it past its end.
    for (int i = 0; i < 9; ++i) {
        fake_.advance(10);
        tick(control);
    }
    EXPECT_EQ(finished.size(), 0) << "the position still moves";
    fake_.advance(20);
    tick(control);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].toString(), QStringLiteral("a"));
    EXPECT_FALSE(watching(control));

    // A position that does not move counts as the end.
    control.playStaticSound(app_, sound::fx, QStringLiteral("a"), false, true);
    fake_.advance(10);
    // This tick sees the position move from the start to 10 ms. The next one comes with the clock
    // unchanged, finds 10 ms again and reports the end, although the sound has 90 ms left.
    tick(control);
    tick(control);
    EXPECT_EQ(finished.size(), 2);
}

// A second watched sound started soon after a first one used to be checked
// against the first one's last position: at the same distance from its own
// start it "stood still" and ended at its first tick. A new watch starts
// afresh, and a sound that has not moved yet has not ended.
TEST_F(SoundTest, ANewWatchWaitsForItsOwnSoundToPlay)
{
    writeSound(QStringLiteral("sound\\fx\\first.kiv"), 300);
    writeSound(QStringLiteral("sound\\fx\\second.kiv"), 300);
    sound control;
    QSignalSpy finished(&control, &sound::evSignalFinished);
    control.playStaticSound(app_, sound::fx, QStringLiteral("first"), false, true);
    fake_.advance(10);
    tick(control); // the first sound is 10 ms in
    fake_.advance(5);
    control.playStaticSound(app_, sound::fx, QStringLiteral("second"), false, true);
    tick(control); // the watch replaced at once: the second has not moved yet
    fake_.advance(10);
    tick(control); // the second sound is 10 ms in: where the first one was
    EXPECT_EQ(finished.size(), 0) << "the second sound has just begun";
    int ticks = 0;
    // The limit of 100 ticks makes a signal that never comes a failed check, not an endless loop.
    while (finished.isEmpty() && ticks < 100) {
        fake_.advance(10);
        tick(control);
        ++ticks;
    }
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].toString(), QStringLiteral("second"));
    // The second sound was 10 ms in before the loop and gains 10 ms per tick, so its 300 ms are
    // over after 29 ticks at the earliest.
    EXPECT_GE(10 + ticks * 10, 300) << "reported at its end, not before";
}

TEST_F(SoundTest, TheEndWatchEndsAtOnceForLoopsStopsAndReplacedWatches)
{
    writeSound(QStringLiteral("sound\\fx\\a.kiv"), 1000);
    writeSound(QStringLiteral("sound\\fx\\b.kiv"), 1000);
    sound control;
    QSignalSpy finished(&control, &sound::evSignalFinished);
    // Allows each case a single tick, so its signal has to come at the first check after the
    // change. The names collected at the end are in case order, which shows that no case signalled
    // twice or not at all.
    auto playAndTick = [&](auto&& between) {
        fake_.advance(10);
        between();
        fake_.advance(10);
        tick(control);
    };

    // A looping sound reports 5, not 1.
    playAndTick([&] { control.playStaticSound(app_, sound::fx, QStringLiteral("a"), true, true); });
    // The loop would never end by itself, so it is stopped before the next case.
    control.stopSounds();
    // Stopping the watched sound.
    playAndTick([&] {
        control.playStaticSound(app_, sound::fx, QStringLiteral("A"), false, true);
        control.stopStaticSound(app_, sound::fx, QStringLiteral("A"));
    });
    // A plain play clears the watch; the event names the earlier sound.
    playAndTick([&] {
        control.playStaticSound(app_, sound::fx, QStringLiteral("b"), false, true);
        control.playStaticSound(app_, sound::fx, QStringLiteral("a"));
    });
    // A failing read ends the watch too.
    playAndTick([&] {
        control.playStaticSound(app_, sound::fx, QStringLiteral("A"), false, true);
        fake_.buffers()[1]->failReads = true; // "A", loaded second
    });
    QStringList names;
    for (const auto& args : finished)
        names << args[0].toString();
    EXPECT_EQ(names, (QStringList{"a", "A", "b", "A"}));
    EXPECT_FALSE(watching(control));
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

TEST_F(SoundTest, AWaitReturnsAtTheEndWithEventsFlowing)
{
    writeSound(QStringLiteral("sound\\fx\\a.kiv"), 60);
    // The wait runs inside playStaticSound(), where the test cannot call advance(), so the fake's
    // clock has to move by itself.
    fake_.followRealTime();
    sound control;
    QSignalSpy finished(&control, &sound::evSignalFinished);
    bool eventsFlowed = false;
    // Starts with a shape other than the expected one, so the check fails if the callback never
    // runs.
    Qt::CursorShape shapeDuringWait = Qt::ArrowCursor;
    // Runs as soon as events are processed, which first happens inside the wait. An override
    // cursor exists only during that time, so it may be read here without a null check.
    QTimer::singleShot(0, &control, [&] {
        eventsFlowed = true;
        shapeDuringWait = QGuiApplication::overrideCursor()->shape();
    });
    control.playStaticSound(app_, sound::fx, QStringLiteral("a"), false, false, true);
    EXPECT_TRUE(eventsFlowed);
    EXPECT_EQ(shapeDuringWait, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(only(QStringLiteral("sound\\fx\\a.kiv")).playing);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].toString(), QStringLiteral("a"));
}

TEST_F(SoundTest, ANestedPlayEndsOrReplacesTheWait)
{
    // The sounds last a minute, so a wait that returns soon after the nested play cannot have
    // reached a sound's natural end.
    writeSound(QStringLiteral("sound\\fx\\long.kiv"), 60000);
    writeSound(QStringLiteral("sound\\fx\\other.kiv"), 60000);
    fake_.followRealTime();
    sound control;
    QSignalSpy finished(&control, &sound::evSignalFinished);

    // A plain nested play clears the watch: the wait ends, the sound plays on.
    QTimer::singleShot(0, &control, [&] { control.playStaticSound(app_, sound::fx, QStringLiteral("other")); });
    control.playStaticSound(app_, sound::fx, QStringLiteral("long"), false, false, true);
    EXPECT_TRUE(only(QStringLiteral("sound\\fx\\long.kiv")).playing);
    control.stopSounds();
    // The wait may return before the signal is sent, so the event loop gets up to a second to
    // deliver it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 1000));

    // A nested play with its own signal replaces the watch: the wait lasts
    // until that sound ends, even though the first one has stopped.
    bool outerReturned = false;
    QTimer::singleShot(0, &control, [&] {
        control.playStaticSound(app_, sound::fx, QStringLiteral("other"), false, true);
        control.stopStaticSound(app_, sound::fx, QStringLiteral("long"));
        QTimer::singleShot(50, &control, [&] {
            // By now the first sound has been stopped for 50 ms. The outer call must still be
            // waiting, because the watch has moved on to the other sound.
            EXPECT_FALSE(outerReturned);
            control.stopStaticSound(app_, sound::fx, QStringLiteral("other"));
        });
    });
    control.playStaticSound(app_, sound::fx, QStringLiteral("long"), false, false, true);
    outerReturned = true;
    // One signal comes from the first half and one from this one. The replaced watch on the first
    // sound sends none of its own.
    ASSERT_EQ(finished.size(), 2);
    EXPECT_EQ(finished[1][0].toString(), QStringLiteral("other"));
}

TEST_F(SoundTest, AControlDeletedDuringItsWaitEndsTheWait)
{
    writeSound(QStringLiteral("sound\\fx\\long.kiv"), 60000);
    fake_.followRealTime();
    // Created on the heap because it is deleted from within its own playStaticSound() call. From
    // then on the pointer is dangling, so the checks below ask only the fake and the application.
    auto* control = new sound;
    QTimer::singleShot(0, [control] { delete control; });
    control->playStaticSound(app_, sound::fx, QStringLiteral("long"), false, false, true);
    // The fake keeps a buffer's state after the buffer itself is gone, which makes its release
    // visible here.
    EXPECT_TRUE(fake_.buffers().front()->destroyed);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Opens up playButtonSound() to the test and points the window at the test title, where the sound
// files are.
class ClickingWindow : public KivWindow {
public:
    explicit ClickingWindow(const QString& appPath) : KivWindow(QSize(100, 100), 10, Placement::CentredOnScreen)
    {
        setAppPath(appPath);
    }
    using KivWindow::playButtonSound;
};

TEST_F(SoundTest, WindowsPlayButtonSoundsAsWaitedEffects)
{
    writeSound(QStringLiteral("sound\\fx\\g1_s03.kiv"), 30);
    setVolume(QStringLiteral("VolFX"), QStringLiteral("-500"));
    // The button sound is waited for inside the call, so the clock must run by itself, and 30 ms
    // keeps the wait short.
    fake_.followRealTime();
    ClickingWindow window(app_);
    window.playButtonSound(QStringLiteral("g1_s03"));
    EXPECT_TRUE(window.findChild<sound*>(QStringLiteral("sound1"))) << "the window's own sound control";
    fake::FakeBufferState& click = only(QStringLiteral("sound\\fx\\g1_s03.kiv"));
    EXPECT_FALSE(click.playing) << "the click was waited for";
    EXPECT_EQ(click.volume, -500);
    EXPECT_FALSE(click.looping);

    // The manifest must list the button sounds under the same relative paths, with folder and
    // extension, that the sound control loads them from.
    QStringList sounds;
    for (const TitleRequirement& r : TitleManifest::ofKind(TitleRequirement::Kind::Sound))
        sounds << r.name;
    for (const char* name : {"g1_s03", "g1_s08", "g1_s09", "g1_s11"})
        EXPECT_TRUE(sounds.contains(QStringLiteral("sound\\fx\\%1.kiv").arg(QLatin1String(name)))) << name;
}

} // namespace
} // namespace kiv::test
