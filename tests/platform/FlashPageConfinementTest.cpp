// A hostile animation in the Flash player: it asks the page to run its
// script every way a movie can (getURL to javascript: addresses in the
// page and in other windows, ExternalInterface.call with code for a name),
// loads variables from outside its folder, and reaches for the network.
// The page runs none of it, the outside variables never arrive, a
// listener on the loopback address hears nothing, and the player's own
// frame control still follows the animation to its last frame.
#include "platform/ruffle/RuffleFlashPlayers.h"
#include "support/FlashFrames.h"
#include "support/LoopbackListener.h"
#include "support/TestFiles.h"

#include "swf/Avm1Code.h"
#include "swf/NumberedMovie.h"
#include "swf/SwfWriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

using ruffle::RuffleFlashPlayers;
using swf::Avm1Code;

constexpr int kFrames = 30;

Avm1Code externalCall(const QList<Avm1Code>& arguments)
{
    const Avm1Code externalInterface =
        Avm1Code::member(Avm1Code::member(Avm1Code::variable(QStringLiteral("flash")), QStringLiteral("external")),
                         QStringLiteral("ExternalInterface"));
    return Avm1Code::callMethod(externalInterface, QStringLiteral("call"), arguments);
}

Avm1Code text(const QString& value)
{
    return Avm1Code::value(value);
}

TEST(FlashPageConfinementTest, AnAnimationRunsNoScriptInThePageAndReachesNothing)
{
    const QString problem = RuffleFlashPlayers::startProblem();
    if (!problem.isEmpty())
        GTEST_SKIP() << "Flash players cannot run here: " << problem.toStdString();
    LoopbackListener listener;
    ASSERT_TRUE(listener.listening());
    QTemporaryDir title;
    QTemporaryDir elsewhere;
    // Variables outside the title that stop the animation halfway: had
    // they been read, it would never reach its last frame.
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("secret.txt"));
    ASSERT_TRUE(writeTestFile(outside, "halt=yes"));

    // Each a script for the page: it would mark the page's title and open
    // a WebRTC connection to the listener.
    const QString at = QString::fromLatin1(listener.address());
    const QString payload =
        QStringLiteral("document.title+=' RAN-%1';try{const c=new RTCPeerConnection({iceServers:[{urls:'stun:") + at +
        QStringLiteral("'},{urls:'turn:") + at +
        QStringLiteral("?transport=tcp',username:'u',credential:'p'}]});c.createDataChannel('x');"
                       "c.createOffer().then(o=>c.setLocalDescription(o));}catch(e){}");
    Avm1Code script;
    int mark = 0;
    for (const char* target : {"", "_self", "_top", "_blank"})
        script.evaluate(
            Avm1Code::call(QStringLiteral("getURL"),
                           {text(QStringLiteral("javascript:") + payload.arg(++mark)), text(QLatin1String(target))}));
    script.evaluate(externalCall({text(QStringLiteral("eval")), text(payload.arg(++mark))}))
        .evaluate(externalCall({text(QStringLiteral("(function(){") + payload.arg(++mark) + QStringLiteral("})"))}))
        .evaluate(externalCall({text(QStringLiteral("window.eval")), text(payload.arg(++mark))}))
        .evaluate(
            Avm1Code::call(QStringLiteral("fscommand"), {text(QStringLiteral("eval")), text(payload.arg(++mark))}))
        .evaluate(Avm1Code::call(QStringLiteral("loadVariables"), {text(QUrl::fromLocalFile(outside).toString()),
                                                                   Avm1Code::variable(QStringLiteral("this"))}))
        .evaluate(Avm1Code::call(
            QStringLiteral("loadVariablesNum"),
            {text(QStringLiteral("http://") + at + QStringLiteral("/variables.txt")), Avm1Code::value(0)}))
        .evaluate(
            Avm1Code::call(QStringLiteral("getURL"), {text(QStringLiteral("http://") + at + QStringLiteral("/page")),
                                                      text(QStringLiteral("_blank"))}));
    swf::SwfWriter writer(8, {160, 120}, 25);
    writer.setBackground(Qt::darkRed);
    writer.doAction(script.bytes());
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame == kFrames / 2)
            writer.doAction(
                Avm1Code()
                    .ifElse(Avm1Code::equal(Avm1Code::variable(QStringLiteral("halt")), text(QStringLiteral("yes"))),
                            Avm1Code().stop())
                    .bytes());
        writer.showFrame();
    }
    const QString movie = QDir(title.path()).filePath(QStringLiteral("hostile.kiv"));
    ASSERT_TRUE(writeTestFile(movie, writer.movie()));

    RuffleFlashPlayers players;
    QWidget window;
    window.resize(320, 240);
    auto player = players.create(window);
    player->setGeometry(QRect(0, 0, 320, 240));
    player->setVisible(true);
    window.show();
    player->setMovie(movie);
    player->play();
    // The library's own frame control still hears the wrapper.
    ASSERT_TRUE(waitUntil([&] { return player->status().currentFrame == kFrames - 1; }, 10000))
        << "it has played through " << player->status().currentFrame << " " << player->status().totalFrames << " "
        << player->status().readyState << " " << window.findChild<QWebEngineView*>()->title().toStdString();
    EXPECT_EQ(player->status().totalFrames, kFrames);
    auto* page = window.findChild<QWebEngineView*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("Flash player")) << "a script of the animation ran in the page";
    EXPECT_EQ(listener.connections(), 0);
    EXPECT_EQ(listener.datagrams(), 0);
}

} // namespace
} // namespace kiv::test
