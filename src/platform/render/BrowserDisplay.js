// Linked in with --pre-js by the browser build. Programs here ask the environment for a
// display as they do on Linux (DISPLAY, else they run headless); in the browser the
// page's canvas is the display.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  if (typeof ENV !== "undefined" && ENV["DISPLAY"] === undefined) ENV["DISPLAY"] = "canvas";
});
