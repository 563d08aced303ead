// The sound control on OpenAL Soft's null backend, which mixes in real time
// as a sound card does, in a program of its own: the process's one output
// must not be the loopback device of the other sound tests. A real mixer
// reports its position once per period, so this is where a wait would end
// early if the device reported a standing or zero position while playing.
#include "generator/WaveWriter.h"
#include "platform/SoundDevice.h"
#include "sound/sound.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"
#include "support/TestTitle.h"

#include <QElapsedTimer>
#include <QFile>

namespace kiv::test {
namespace {

class SoundRealTime : public KivTest {};

TEST_F(SoundRealTime, AWaitLastsUntilTheSoundHasPlayed)
{
    const QString config = tempPath(QStringLiteral("alsoft.conf"));
    ASSERT_TRUE(writeTestFile(config, "[general]\ndrivers = null\n"));
    qputenv("ALSOFT_CONF", QFile::encodeName(config));
    qputenv("ALSOFT_DRIVERS", "null");
    if (service<SoundSystem>().outputDeviceCount() == 0)
        GTEST_SKIP() << "OpenAL has no null output device";

    TestTitle title(tempPath(QStringLiteral("title")));
    title.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Real Time"));
    title.writeFile(QStringLiteral("sound\\fx\\a.kiv"),
                    sample::waveFile(sample::tone(440, 0.3, 0.25, 2, 22050), 2, 22050));
    sound control;
    for (int play = 0; play < 3; ++play) {
        QElapsedTimer waited;
        waited.start();
        control.playStaticSound(title.appPath(), sound::fx, QStringLiteral("a"), false, false, true);
        EXPECT_GE(waited.elapsed(), 200) << "play " << play;
    }
    EXPECT_TRUE(presenter_.messages.isEmpty());
}

} // namespace
} // namespace kiv::test
