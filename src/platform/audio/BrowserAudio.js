// Linked in with --pre-js by the browser build. Browsers let a page's sound start only
// from a player's gesture. Emscripten's OpenAL tries once, at the first touchstart,
// mousedown or keydown; for Chromium the start of a touch is no such gesture (its end
// is), so on a phone that one try is spent on the first touch and the game stays silent.
// The context is resumed at every gesture that may start sound, for as long as it is
// suspended.
// A hidden tab gets no frames, so the game cannot pause its sound itself; the browser
// would keep playing it: the context is suspended while the tab is hidden.
if (typeof document !== "undefined") {
  var towerbirdAudioContext = function () {
    return typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx : null;
  };
  ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, function () {
      var context = towerbirdAudioContext();
      if (context && context.state === "suspended" && !document.hidden) context.resume();
    }, true);
  });
  document.addEventListener("visibilitychange", function () {
    var context = towerbirdAudioContext();
    if (!context) return;
    if (document.hidden) context.suspend(); else context.resume();
  });
}
