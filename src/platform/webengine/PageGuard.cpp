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
  // What is taken away stays away in a window (and its prototypes keep
  // their watched getters), asked of the window itself: a frame's first
  // empty window is kept for the document that comes next. The watching
  // of insertions is the document's and its window's listeners, which a
  // new document and document.open() take away: each document is watched
  // anew.
  const sealed = (frame) => {
    const descriptor = Object.getOwnPropertyDescriptor(frame, closed[0]);
    return !!descriptor && descriptor.value === undefined && !descriptor.configurable;
  };
  const watched = new WeakSet();
  const windowOf = (value) => {
    try {
      if (value && value.window === value)
        return value;
      if (value && value.defaultView)
        return value.defaultView;
    } catch (e) {}
    return null;
  };
  let seal;
  let watch;
  const sweep = (frame) => {
    let document;
    try {
      document = frame.document;
    } catch (e) {
      return; // another origin, which runs this script itself
    }
    if (!document)
      return;
    if (!sealed(frame))
      seal(frame);
    if (!watched.has(document)) {
      watched.add(document);
      watch(frame);
    }
    for (let i = 0; i < frame.length; ++i)
      sweep(frame[i]);
  };
  const sweepAll = () => sweep(home);
  // `name` of `prototype` (a getter or a method) sweeps after it has run,
  // and also the window it hands out, which may lie in a shadow tree that
  // the index does not show. A method of the document's own that may clear
  // its listeners (`renews`) has it watched again.
  const sweepAfter = (prototype, name, kind, renews = false) => {
    const descriptor = prototype && Object.getOwnPropertyDescriptor(prototype, name);
    if (!descriptor || !descriptor.configurable || typeof descriptor[kind] !== "function")
      return;
    const original = descriptor[kind];
    const replacement = {
      [name](...args) {
        const result = original.apply(this, args);
        if (renews)
          watched.delete(this);
        sweepAll();
        const frame = windowOf(result);
        if (frame)
          sweep(frame);
        return result;
      },
    }[name];
    Object.defineProperty(prototype, name, { ...descriptor, [kind]: replacement, configurable: false });
  };
  seal = (frame) => {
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
      sweepAfter(frame.Document && frame.Document.prototype, name, "value", true);
  };
  watch = (frame) => {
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
