#include "platform/webengine/PageGuard.h"

namespace kiv::webengine {
namespace {

// A frame's empty first document (an <iframe> without an address, or one
// whose page has not come yet) belongs to the page's origin but gets no
// script of WebEngine's, so the page could take the interfaces from it.
// Every way in to such a frame is watched: its element's getters, the
// index of the window (swept whenever a node is inserted, before the next
// script of the parser runs, and on every load), and document.write.
const char* const kGuard = R"js(
(() => {
  "use strict";
  const closed = ["RTCPeerConnection", "webkitRTCPeerConnection", "RTCIceTransport", "WebTransport"];
  const home = window;
  const guarded = new WeakSet();
  const reachable = (frame) => {
    try {
      return !!frame.document;
    } catch (e) {
      return false; // another origin, which runs this script itself
    }
  };
  const windowOf = (value) => {
    try {
      if (value && value.window === value)
        return value;
      if (value && value.defaultView)
        return value.defaultView;
    } catch (e) {}
    return null;
  };
  let guard;
  const sweep = (frame) => {
    if (!reachable(frame))
      return;
    if (!guarded.has(frame)) {
      guarded.add(frame);
      guard(frame);
    }
    for (let i = 0; i < frame.length; ++i)
      sweep(frame[i]);
  };
  const sweepAll = () => sweep(home);
  // `name` of `prototype` (a getter or a method) sweeps after it has run,
  // and also the window it hands out, which may lie in a shadow tree that
  // the index does not show.
  const sweepAfter = (prototype, name, kind) => {
    const descriptor = prototype && Object.getOwnPropertyDescriptor(prototype, name);
    if (!descriptor || !descriptor.configurable || typeof descriptor[kind] !== "function")
      return;
    const original = descriptor[kind];
    const replacement = {
      [name](...args) {
        const result = original.apply(this, args);
        sweepAll();
        const frame = windowOf(result);
        if (frame)
          sweep(frame);
        return result;
      },
    }[name];
    Object.defineProperty(prototype, name, { ...descriptor, [kind]: replacement, configurable: false });
  };
  guard = (frame) => {
    for (const name of closed) {
      try {
        Object.defineProperty(frame, name, { value: undefined, writable: false, configurable: false });
      } catch (e) {}
    }
    try {
      Object.defineProperty(frame, "open", { value: () => null, writable: false, configurable: false });
    } catch (e) {}
    for (const element of ["HTMLIFrameElement", "HTMLFrameElement", "HTMLObjectElement", "HTMLEmbedElement"]) {
      const prototype = frame[element] && frame[element].prototype;
      sweepAfter(prototype, "contentWindow", "get");
      sweepAfter(prototype, "contentDocument", "get");
      sweepAfter(prototype, "getSVGDocument", "value");
    }
    for (const name of ["write", "writeln", "open"])
      sweepAfter(frame.Document && frame.Document.prototype, name, "value");
    frame.addEventListener("DOMNodeInserted", sweepAll, true);
    frame.document.addEventListener("load", sweepAll, true);
    new frame.MutationObserver(sweepAll).observe(frame.document, { childList: true, subtree: true });
  };
  sweepAll();
})();
)js";

} // namespace

QWebEngineScript pageGuard()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("kiv-page-guard"));
    script.setSourceCode(QString::fromUtf8(kGuard));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

} // namespace kiv::webengine
