// Linked in with --pre-js by the browser build. A hidden tab gets no frames, so the game
// cannot pause its sound itself; the browser would keep playing it. Emscripten's OpenAL
// resumes its audio context on the first touch or key (browsers allow sound only then).
if (typeof document !== "undefined") {
  document.addEventListener("visibilitychange", function () {
    if (typeof AL === "undefined" || !AL.currentCtx) return;
    var context = AL.currentCtx.audioCtx;
    if (document.hidden) context.suspend(); else context.resume();
  });
}
