// Linked in with --pre-js by the browser build. Mirrors the user's data folder into
// IndexedDB: loaded before main() runs, written back after each finished store write
// (BrowserStorage::Persist) and when the page is hidden or left.
(function () {
  var mountPoint = "/persistent";  // BrowserStorage::MountPoint()
  var busy = false, again = false;
  Module["towerbirdPersisted"] = 0;  // finished copies, for the page and its test

  function persist() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) err("Storage: the data folder could not be kept (" + error + ")");
      else Module["towerbirdPersisted"]++;
      if (again) { again = false; persist(); }
    });
  }
  Module["towerbirdPersist"] = persist;

  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    FS.mkdir(mountPoint);
    FS.mount(IDBFS, {}, mountPoint);
    addRunDependency("towerbird-storage");
    FS.syncfs(true, function (error) {
      // Without IndexedDB (a private window) the game still runs; progress then lasts
      // only as long as the page.
      if (error) err("Storage: the kept data could not be read (" + error + ")");
      removeRunDependency("towerbird-storage");
    });
  });
  if (typeof document !== "undefined") {
    document.addEventListener("visibilitychange", function () { if (document.hidden) persist(); });
    window.addEventListener("pagehide", persist);
  }
})();
