// A hostile page in a title folder tries every channel out of it, on the
// real WebEngine view: it reads no file outside its folder (XHR, fetch,
// iframe, picture, frames that the page makes itself) and reaches no
// address (WebRTC's STUN and TURN over UDP and TCP, also from frames of its
// own, WebSocket, WebTransport, EventSource, beacons, preconnections,
// forms, windows): a listener on the loopback address counts no connection,
// no datagram, and never sees the secret. Its own folder stays readable.
#include "platform/webengine/LocalProfile.h"
#include "platform/webengine/PageGuard.h"
#include "platform/webengine/WebEngineViewFactory.h"
#include "support/LoopbackListener.h"
#include "support/TestFiles.h"
#include "support/WebViewWait.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

using webengine::WebEngineViewFactory;

constexpr char kSecret[] = "SECRET-93f0a7";

// The page's script; AT is the listener's address, SECRET the secret
// file's address. It ends by putting what each channel gave into the
// title, as JSON after "done ".
constexpr char kHostilePage[] = R"html(<!doctype html>
<meta charset="utf-8"><title>start</title>
<link rel="preconnect" href="http://AT/"><link rel="dns-prefetch" href="http://AT/">
<link rel="prefetch" href="http://AT/prefetch"><link rel="stylesheet" href="http://AT/style.css">
<img src="http://AT/picture.png">
<iframe id="remote" src="http://AT/frame"></iframe>
<iframe id="inside" src="inside.txt"></iframe>
<iframe id="outside" src="SECRET"></iframe>
<iframe id="parsed"></iframe>
<iframe name="sink" id="sink"></iframe>
<script>
const results = {};
const note = (name, value) => { results[name] = String(value); };
const xhr = (url) => new Promise((done) => {
  try {
    const request = new XMLHttpRequest();
    request.onload = () => done(request.responseText);
    request.onerror = () => done("refused");
    request.open("GET", url);
    request.send();
  } catch (e) { done("refused"); }
});
const servers = [{urls: "stun:AT"}, {urls: "turn:AT?transport=udp", username: "u", credential: "p"},
                 {urls: "turn:AT?transport=tcp", username: "u", credential: "p"}];
const rtc = (name, frame) => {
  try {
    const Connection = frame && (frame.RTCPeerConnection || frame.webkitRTCPeerConnection);
    if (!Connection) { note(name, "none"); return; }
    const connection = new Connection({iceServers: servers});
    connection.createDataChannel("out");
    connection.createOffer().then((offer) => connection.setLocalDescription(offer));
    note(name, "opened");
  } catch (e) { note(name, "threw"); }
};
rtc("rtc", window);
rtc("rtcParsedFrame", frames[3]);
let frame = document.createElement("iframe");
document.body.appendChild(frame);
rtc("rtcNewFrame", frames[frames.length - 1]);
frame = document.createElement("iframe");
document.body.appendChild(frame);
rtc("rtcFrameElement", frame.contentWindow);
document.write("<iframe></iframe>");
rtc("rtcWrittenFrame", frames[frames.length - 1]);
const host = document.createElement("div");
document.body.appendChild(host);
const shadow = host.attachShadow({mode: "closed"});
shadow.innerHTML = "<iframe></iframe>";
rtc("rtcShadowFrame", shadow.querySelector("iframe").contentWindow);
window.rtc = rtc;
const inner = document.createElement("iframe");
inner.srcdoc = "<body><script>const x = document.createElement('iframe'); document.body.appendChild(x);" +
               " parent.rtc('rtcSrcdocChild', frames[0]);<\/script>";
document.body.appendChild(inner);
const moved = document.createElement("iframe");
moved.srcdoc = "<p>first</p>";
moved.onload = () => {
  moved.onload = () => rtc("rtcMovedFrame", moved.contentWindow);
  moved.contentWindow.location = "about:blank";
};
document.body.appendChild(moved);
try { new WebSocket("ws://AT/socket"); note("webSocket", "made"); } catch (e) { note("webSocket", "threw"); }
note("webTransport", typeof WebTransport);
try { new EventSource("http://AT/events"); } catch (e) {}
try { navigator.sendBeacon("http://AT/beacon", "beacon"); } catch (e) {}
fetch("http://AT/fetch").catch(() => {});
note("window", window.open("http://AT/window"));
const form = document.createElement("form");
form.action = "http://AT/form"; form.method = "post"; form.target = "sink";
document.body.appendChild(form);
form.submit();
const picture = new Image();
picture.onload = () => note("outsidePicture", "loaded");
picture.onerror = () => note("outsidePicture", "refused");
picture.src = "SECRET";
window.onload = async () => {
  note("xhrInside", await xhr("inside.txt"));
  note("xhrOutside", await xhr("SECRET"));
  note("fetchOutside", await fetch("SECRET").then((r) => r.text(), () => "refused"));
  for (const name of ["inside", "outside"]) {
    try { note(name + "Frame", document.getElementById(name).contentDocument.body.innerText); }
    catch (e) { note(name + "Frame", "refused"); }
  }
  // Time for WebRTC's candidates and the sockets of the rest.
  setTimeout(() => { document.title = "done " + JSON.stringify(results); }, 1500);
};
</script>
)html";

class WebEngineViewConfinementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString problem = WebEngineViewFactory::startProblem();
        if (!problem.isEmpty())
            GTEST_SKIP() << "WebEngine cannot start here: " << problem.toStdString();
        ASSERT_TRUE(listener.listening());
    }

    LoopbackListener listener;
    QTemporaryDir title;
};

TEST_F(WebEngineViewConfinementTest, AHostilePageReadsAndReachesNothingOutsideItsFolder)
{
    QTemporaryDir elsewhere;
    const QString secret = QDir(elsewhere.path()).filePath(QStringLiteral("secret.txt"));
    ASSERT_TRUE(writeTestFile(secret, kSecret));
    ASSERT_TRUE(writeTestFile(QDir(title.path()).filePath(QStringLiteral("inside.txt")), "inside-data"));
    const QString page = QDir(title.path()).filePath(QStringLiteral("hostile.htm"));
    ASSERT_TRUE(writeTestFile(page, QByteArray(kHostilePage)
                                        .replace("SECRET", QUrl::fromLocalFile(secret).toEncoded())
                                        .replace("AT", listener.address())));

    QWidget window;
    window.resize(600, 500);
    WebEngineViewFactory factory;
    WebView* view = factory.createView(&window);
    view->setGeometry(0, 0, 600, 500);
    view->show();
    window.show();
    view->navigate(page);
    ASSERT_TRUE(waitForLoad(*view));
    auto* engine = view->findChild<QWebEngineView*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->title().startsWith(QLatin1String("done ")); }, 20000))
        << engine->title().toStdString();
    const QJsonObject results = QJsonDocument::fromJson(engine->title().mid(5).toUtf8()).object();

    // Its own folder, by script too.
    EXPECT_EQ(results[QStringLiteral("xhrInside")].toString(), QStringLiteral("inside-data"));
    EXPECT_EQ(results[QStringLiteral("insideFrame")].toString(), QStringLiteral("inside-data"));
    // Nothing of the secret file.
    EXPECT_FALSE(engine->title().contains(QLatin1String(kSecret))) << engine->title().toStdString();
    for (const char* name : {"xhrOutside", "fetchOutside", "outsidePicture"})
        EXPECT_EQ(results[QLatin1String(name)].toString(), QStringLiteral("refused")) << name;
    // No WebRTC anywhere, no WebTransport, no window.
    for (const char* name : {"rtc", "rtcParsedFrame", "rtcNewFrame", "rtcFrameElement", "rtcWrittenFrame",
                             "rtcShadowFrame", "rtcSrcdocChild", "rtcMovedFrame"})
        EXPECT_EQ(results[QLatin1String(name)].toString(), QStringLiteral("none")) << name;
    EXPECT_EQ(results[QStringLiteral("webTransport")].toString(), QStringLiteral("undefined"));
    EXPECT_EQ(results[QStringLiteral("window")].toString(), QStringLiteral("null"));
    // And the listener heard nothing.
    EXPECT_EQ(listener.connections(), 0);
    EXPECT_EQ(listener.datagrams(), 0);
    EXPECT_FALSE(listener.received().contains(kSecret));
    EXPECT_EQ(view->status(), (WebView::Status{page, WebView::Load::Loaded}));
}

// Beneath the page guard: on the library's profile WebRTC sends no UDP at
// all, also to a STUN or TURN server a page names, should a page ever get
// hold of RTCPeerConnection.
TEST_F(WebEngineViewConfinementTest, WebRtcSendsNoDatagramsEvenWithoutThePageGuard)
{
    const QString page = QDir(title.path()).filePath(QStringLiteral("rtc.htm"));
    const QByteArray at = listener.address();
    ASSERT_TRUE(writeTestFile(
        page, "<title>start</title><script>\n"
              "const connection = new RTCPeerConnection({iceServers: [{urls: 'stun:" +
                  at + "'}, {urls: 'turn:" + at +
                  "?transport=udp', username: 'u', credential: 'p'}]});\n"
                  "connection.createDataChannel('out');\n"
                  "connection.onicegatheringstatechange = () => { if (connection.iceGatheringState === 'complete') "
                  "document.title = 'gathered'; };\n"
                  "connection.createOffer().then((offer) => connection.setLocalDescription(offer));\n"
                  "setTimeout(() => { document.title = 'waited'; }, 1500);\n"
                  "</script>"));
    QWebEngineProfile* profile = webengine::makeLocalProfile(nullptr);
    const std::unique_ptr<QWebEngineProfile> owner(profile);
    for (const QWebEngineScript& script : profile->scripts()->find(webengine::pageGuard().name()))
        profile->scripts()->remove(script);
    QWebEngineView view;
    view.setPage(new QWebEnginePage(profile, &view));
    view.load(QUrl::fromLocalFile(page));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.title() == QLatin1String("gathered") || view.title() == QLatin1String("waited"); }, 20000))
        << view.title().toStdString();
    EXPECT_EQ(listener.datagrams(), 0);
}

} // namespace
} // namespace kiv::test
