// A title's video file that is really a playlist, a reference file, an EDL
// or an HLS index: libmpv follows none of its entries, neither to a network
// address (a listener on the loopback address counts every connection and
// datagram) nor to a video outside the title folder; each such file fails
// to load like any other undecodable file.
#include "platform/mpv/MpvMediaPlayers.h"
#include "support/KivTest.h"
#include "support/LoopbackListener.h"
#include "support/TestFiles.h"
#include "support/TestVideos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace kiv::test {
namespace {

class MpvMediaPlayerConfinementTest : public KivTest {};

TEST_F(MpvMediaPlayerConfinementTest, EntriesOfAFileLeadNowhere)
{
    LoopbackListener listener;
    ASSERT_TRUE(listener.listening());
    // A video that plays, outside the title folder: an entry that reached
    // it would play instead of failing.
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("secret.kiv"));
    ASSERT_TRUE(QFile::copy(shortVideo(), outside));
    const QByteArray at = listener.address();
    const QByteArray secret = QFile::encodeName(outside);
    const QByteArray hls = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n";
    // One hostile entry a file, so that the file's failure ends the case.
    const std::pair<const char*, QByteArray> files[] = {
        {"m3u-http.kiv", "#EXTM3U\n#EXTINF:2,clip\nhttp://" + at + "/clip.mp4\n"},
        {"m3u-tcp.kiv", "#EXTM3U\ntcp://" + at + "\n"},
        {"m3u-udp.kiv", "#EXTM3U\nudp://" + at + "\n"},
        {"m3u-rtsp.kiv", "#EXTM3U\nrtsp://" + at + "/clip\n"},
        {"m3u-file.kiv", "#EXTM3U\n" + secret + "\n"},
        {"m3u-file-url.kiv", "#EXTM3U\nfile://" + secret + "\n"},
        {"pls-http.kiv", "[playlist]\nFile1=http://" + at + "/clip.mp4\nNumberOfEntries=1\nVersion=2\n"},
        {"pls-file.kiv", "[playlist]\nFile1=" + secret + "\nNumberOfEntries=1\nVersion=2\n"},
        {"ref-http.kiv", "[Reference]\r\nRef1=http://" + at + "/clip.asf\r\n"},
        {"ref-file.kiv", "[Reference]\r\nRef1=" + secret + "\r\n"},
        {"edl-http.kiv", "# mpv EDL v0\nhttp://" + at + "/clip.mp4,0,1\n"},
        {"edl-file.kiv", "# mpv EDL v0\n" + secret + ",0,1\n"},
        {"hls-http.kiv", hls + "http://" + at + "/segment.ts\n#EXT-X-ENDLIST\n"},
        {"hls-file.kiv", hls + secret + "\n#EXT-X-ENDLIST\n"},
        {"ffconcat-http.kiv", "ffconcat version 1.0\nfile 'http://" + at + "/clip.mp4'\n"},
        {"ffconcat-file.kiv", "ffconcat version 1.0\nfile '" + secret + "'\n"},
    };
    mpv::MpvMediaPlayers players({{"ao", "null"}, {"untimed", "yes"}, {"ao-null-untimed", "yes"}});
    QWidget host;
    auto player = players.create(host);
    for (const auto& [name, contents] : files) {
        const QString path = tempPath(QString::fromLatin1(name));
        ASSERT_TRUE(writeTestFile(path, contents));
        player->open(path);
        EXPECT_TRUE(QTest::qWaitFor([&] { return player->status().readyState == MediaPlayer::Uninitialized; }, 10000))
            << name << " did not fail";
        ASSERT_EQ(listener.connections(), 0) << name;
        ASSERT_EQ(listener.datagrams(), 0) << name;
    }
    // The player still plays a video of the title.
    const QString video = tempPath(QStringLiteral("video.kiv"));
    ASSERT_TRUE(QFile::copy(shortVideo(), video));
    player->open(video);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->status().readyState == MediaPlayer::Complete; }, 10000));
    EXPECT_EQ(listener.connections(), 0);
    EXPECT_EQ(listener.datagrams(), 0);
}

} // namespace
} // namespace kiv::test
