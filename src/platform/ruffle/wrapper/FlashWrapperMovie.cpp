#include "FlashWrapperMovie.h"

#include "swf/Avm1Code.h"
#include "swf/SwfWriter.h"

namespace kiv::ruffle {
namespace {

using swf::Avm1Code;

Avm1Code var(const QString& name)
{
    return Avm1Code::variable(name);
}

Avm1Code value(const Avm1Code::Value& v)
{
    return Avm1Code::value(v);
}

Avm1Code title()
{
    return var(QStringLiteral("title"));
}

Avm1Code titleFrame()
{
    return Avm1Code::member(title(), QStringLiteral("_currentframe"));
}

Avm1Code titleCall(const QString& method, const QList<Avm1Code>& arguments = {})
{
    return Avm1Code::callMethod(title(), method, arguments);
}

// The two ticks after the wrapper's own Play or GotoFrame, in which the
// frame may not have moved yet.
Avm1Code& trustFor2Ticks(Avm1Code& code)
{
    return code.setVariable(QStringLiteral("kivGrace"), value(2));
}

// kivReport(): tell the page the state.
Avm1Code report()
{
    Avm1Code body;
    body.evaluate(Avm1Code::callMethod(
        var(QStringLiteral("kivEi")), QStringLiteral("call"),
        {value(QStringLiteral("kivFlashChanged")), Avm1Code::subtract(titleFrame(), value(1)),
         Avm1Code::member(title(), QStringLiteral("_totalframes")),
         Avm1Code::member(title(), QStringLiteral("_framesloaded")), var(QStringLiteral("kivPlaying")),
         var(QStringLiteral("kivLoaded")), var(QStringLiteral("kivFailed"))}));
    return Avm1Code::function({}, body);
}

Avm1Code rememberFrame()
{
    return Avm1Code().setVariable(QStringLiteral("kivLast"), titleFrame());
}

Avm1Code getter(const Avm1Code& result)
{
    return Avm1Code::function({}, Avm1Code().returnValue(result));
}

Avm1Code playCallback()
{
    Avm1Code body;
    body.evaluate(titleCall(QStringLiteral("play"))).setVariable(QStringLiteral("kivPlaying"), value(true));
    trustFor2Ticks(body).append(rememberFrame());
    return Avm1Code::function({}, body);
}

Avm1Code stopCallback()
{
    Avm1Code body;
    body.evaluate(titleCall(QStringLiteral("stop")))
        .setVariable(QStringLiteral("kivPlaying"), value(false))
        .append(rememberFrame());
    return Avm1Code::function({}, body);
}

// GotoFrame(frame): a playing clip plays on from there, a stopped one
// stays there.
Avm1Code gotoCallback()
{
    const Avm1Code target = Avm1Code::add(var(QStringLiteral("frame")), value(1));
    Avm1Code playOn;
    playOn.evaluate(titleCall(QStringLiteral("gotoAndPlay"), {target}));
    trustFor2Ticks(playOn);
    Avm1Code stay;
    stay.evaluate(titleCall(QStringLiteral("gotoAndStop"), {target}));
    Avm1Code body;
    body.ifElse(var(QStringLiteral("kivPlaying")), playOn, stay).append(rememberFrame());
    return Avm1Code::function({QStringLiteral("frame")}, body);
}

// The animation has loaded and run its first frame: scale it to the stage,
// keep its _root its own, and play it or not as the page last said.
Avm1Code loadInit()
{
    Avm1Code play;
    trustFor2Ticks(play.evaluate(titleCall(QStringLiteral("play"))));
    Avm1Code stop;
    stop.evaluate(titleCall(QStringLiteral("stop")));
    Avm1Code body;
    body.setVariable(QStringLiteral("kivLoaded"), value(true))
        .setMember(title(), QStringLiteral("_xscale"), var(QStringLiteral("kivScaleX")))
        .setMember(title(), QStringLiteral("_yscale"), var(QStringLiteral("kivScaleY")))
        .setMember(title(), QStringLiteral("_lockroot"), value(true))
        .ifElse(var(QStringLiteral("kivPlaying")), play, stop)
        .append(rememberFrame())
        .evaluate(Avm1Code::call(QStringLiteral("kivReport"), {}));
    return Avm1Code::function({}, body);
}

Avm1Code loadError()
{
    Avm1Code body;
    body.setVariable(QStringLiteral("kivFailed"), value(true))
        .setVariable(QStringLiteral("kivPlaying"), value(false))
        .evaluate(Avm1Code::call(QStringLiteral("kivReport"), {}));
    return Avm1Code::function({}, body);
}

// Every frame tick: whether the animation moved since the last, and a
// report when anything the page knows has changed.
Avm1Code enterFrame()
{
    Avm1Code countDown;
    countDown.setVariable(QStringLiteral("kivGrace"), Avm1Code::subtract(var(QStringLiteral("kivGrace")), value(1)));
    Avm1Code watch;
    watch.setVariable(QStringLiteral("kivPlaying"), Avm1Code::notEqual(titleFrame(), var(QStringLiteral("kivLast"))));
    Avm1Code whenLoaded;
    whenLoaded.ifElse(Avm1Code::greater(var(QStringLiteral("kivGrace")), value(0)), countDown, watch)
        .append(rememberFrame());

    const QString space = QStringLiteral(" ");
    Avm1Code state = titleFrame();
    for (const Avm1Code& part :
         {Avm1Code::member(title(), QStringLiteral("_totalframes")),
          Avm1Code::member(title(), QStringLiteral("_framesloaded")), var(QStringLiteral("kivPlaying")),
          var(QStringLiteral("kivLoaded")), var(QStringLiteral("kivFailed"))}) {
        state = Avm1Code::add(Avm1Code::add(state, value(space)), part);
    }
    Avm1Code changed;
    changed.setVariable(QStringLiteral("kivShown"), var(QStringLiteral("kivState")))
        .evaluate(Avm1Code::call(QStringLiteral("kivReport"), {}));

    Avm1Code body;
    body.ifElse(var(QStringLiteral("kivLoaded")), whenLoaded)
        .setVariable(QStringLiteral("kivState"), state)
        .ifElse(Avm1Code::notEqual(var(QStringLiteral("kivState")), var(QStringLiteral("kivShown"))), changed);
    return Avm1Code::function({}, body);
}

Avm1Code script()
{
    const Avm1Code ei = var(QStringLiteral("kivEi"));
    const auto expose = [&ei](Avm1Code& code, const QString& name, const Avm1Code& function) {
        code.evaluate(
            Avm1Code::callMethod(ei, QStringLiteral("addCallback"), {value(name), value(Avm1Code::Null{}), function}));
    };
    Avm1Code code;
    code.stop()
        .setVariable(QStringLiteral("kivPlaying"), value(false))
        .setVariable(QStringLiteral("kivLoaded"), value(false))
        .setVariable(QStringLiteral("kivFailed"), value(false))
        .setVariable(QStringLiteral("kivGrace"), value(0))
        .setVariable(QStringLiteral("kivLast"), value(0))
        .setVariable(QStringLiteral("kivShown"), value(QString()))
        .evaluate(Avm1Code::callMethod(var(QStringLiteral("this")), QStringLiteral("createEmptyMovieClip"),
                                       {value(QStringLiteral("title")), value(1)}))
        .setVariable(QStringLiteral("kivEi"),
                     Avm1Code::member(Avm1Code::member(var(QStringLiteral("flash")), QStringLiteral("external")),
                                      QStringLiteral("ExternalInterface")))
        .setVariable(QStringLiteral("kivReport"), report());
    expose(code, QStringLiteral("TotalFrames"), getter(Avm1Code::member(title(), QStringLiteral("_totalframes"))));
    expose(code, QStringLiteral("CurrentFrame"), getter(Avm1Code::subtract(titleFrame(), value(1))));
    expose(code, QStringLiteral("IsPlaying"), getter(var(QStringLiteral("kivPlaying"))));
    expose(code, QStringLiteral("Play"), playCallback());
    expose(code, QStringLiteral("StopPlay"), stopCallback());
    expose(code, QStringLiteral("GotoFrame"), gotoCallback());

    const Avm1Code listener = var(QStringLiteral("kivListener"));
    const Avm1Code loader = var(QStringLiteral("kivLoader"));
    code.setVariable(QStringLiteral("kivListener"), Avm1Code::construct(QStringLiteral("Object"), {}))
        .setMember(listener, QStringLiteral("onLoadInit"), loadInit())
        .setMember(listener, QStringLiteral("onLoadError"), loadError())
        .setVariable(QStringLiteral("kivLoader"), Avm1Code::construct(QStringLiteral("MovieClipLoader"), {}))
        .evaluate(Avm1Code::callMethod(loader, QStringLiteral("addListener"), {listener}))
        .evaluate(Avm1Code::callMethod(loader, QStringLiteral("loadClip"), {var(QStringLiteral("kivMovie")), title()}))
        .setVariable(QStringLiteral("onEnterFrame"), enterFrame())
        .evaluate(Avm1Code::callMethod(ei, QStringLiteral("call"), {value(QStringLiteral("kivWrapperReady"))}));
    return code;
}

} // namespace

QByteArray flashWrapperMovie()
{
    // Version 8: the first with ExternalInterface. The frame rate is the
    // animation's, which the page sets.
    swf::SwfWriter writer(8, {kStagePixels, kStagePixels}, 25);
    writer.doAction(script().bytes());
    writer.showFrame();
    return writer.movie();
}

} // namespace kiv::ruffle
