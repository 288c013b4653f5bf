// The page's side of the browser build, run before the game starts: the stored settings' folder in the
// browser's IndexedDB, sound that starts with the first touch, and the game's lines in the console.
(function () {
  // The threads' workers load this file too: what follows is for the page alone.
  if (typeof window === "undefined") return;

  // $HOME/.local/share/hangar24 of the toolchain's file system, where the game keeps its settings.
  var storeFolder = "/home/web_user/.local/share/hangar24";
  var storeBusy = false;
  var storeAgain = false;
  Module["storeCopies"] = 0;

  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    FS.mkdirTree(storeFolder);
    FS.mount(IDBFS, {}, storeFolder);
    addRunDependency("hangar24-store");
    FS.syncfs(true, function (error) {
      // A store the browser can't give back leaves an empty folder: the game starts fresh and says so.
      if (error) console.warn("hangar24: the browser's stored progress could not be read (" + error + ")");
      removeRunDependency("hangar24-store");
    });
  });

  // One copy to IndexedDB at a time; a request during one is served by one more afterwards. A copy
  // fails when a file it listed is gone by the time it reads it (such as a recording a worker writes
  // aside and renames in between), so a failed copy is made again, from the folder as it then is;
  // only after a few failures in a row does the page give up until the next change, and say so.
  var storeFailures = 0;
  Module["persistStore"] = function () {
    if (storeBusy) {
      storeAgain = true;
      return;
    }
    storeBusy = true;
    FS.syncfs(false, function (error) {
      storeBusy = false;
      if (error) {
        storeFailures++;
        if (storeFailures < 3) {
          storeAgain = true;
        } else {
          storeFailures = 0;
          console.warn("hangar24: progress could not be kept in the browser (" + error + ")");
        }
      } else {
        storeFailures = 0;
        Module["storeCopies"]++;
      }
      if (storeAgain) {
        storeAgain = false;
        Module["persistStore"]();
      }
    });
  };
  Module["storeIdle"] = function () {
    return !storeBusy && !storeAgain;
  };
  // A tab closed or sent to the background keeps what the last frames wrote.
  window.addEventListener("pagehide", function () { Module["persistStore"](); });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module["persistStore"]();
  });

  // Browsers start sound only from a touch, a click or a key: the mixer's audio context is resumed by
  // each, until it runs.
  function startSound() {
    var context = Module["SDL2"] && Module["SDL2"].audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  ["touchend", "mousedown", "pointerup", "keydown"].forEach(function (name) {
    window.addEventListener(name, startSound, true);
  });

  // The game's own lines: stdout as log lines, stderr as warnings (errors are for faults of the page).
  Module["print"] = Module["print"] || function (text) { console.log(text); };
  Module["printErr"] = Module["printErr"] || function (text) { console.warn(text); };
})();
