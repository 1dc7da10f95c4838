// The page's side of the game, built into orvane.js ahead of Emscripten's runtime (--pre-js):
// the code's download with its share of the loading bar, the data folder kept in the browser's
// IndexedDB, sound started on the first touch, and what the player is told when something is
// missing. web/index.html defines Module's page hooks (orvane*) before this runs.

// The game's code, fetched here rather than by Emscripten so that the loading bar can follow it.
Module["instantiateWasm"] = function (imports, receive) {
  var url = Module["locateFile"] ? Module["locateFile"]("orvane.wasm", "") : "orvane.wasm";
  fetch(url, { credentials: "same-origin" })
    .then(function (response) {
      if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
      // A compressed transfer's length is not the length read: the server may name the latter.
      var total = +(response.headers.get("X-Decoded-Length") ||
                    (response.headers.get("Content-Encoding") ? 0 : response.headers.get("Content-Length")) || 0);
      var reader = response.body.getReader();
      var chunks = [];
      var loaded = 0;
      function read() {
        return reader.read().then(function (part) {
          if (part.done) return;
          chunks.push(part.value);
          loaded += part.value.length;
          // Without a length the bar creeps on towards the end instead.
          Module.orvaneCodeProgress(total > 0 ? loaded / total : 1 - Math.exp(-loaded / 4e6));
          return read();
        });
      }
      return read().then(function () {
        var bytes = new Uint8Array(loaded);
        var at = 0;
        chunks.forEach(function (chunk) { bytes.set(chunk, at); at += chunk.length; });
        Module.orvaneCodeProgress(1);
        Module.orvaneStatus("Starting");
        return WebAssembly.instantiate(bytes, imports);
      });
    })
    .then(function (result) { receive(result.instance, result.module); })
    .catch(function (error) {
      console.error("orvane.wasm: " + error);
      Module.orvaneFailed("The game could not be loaded (" + error.message + "). Reload the page to try again.");
    });
  return {};
};

Module["onAbort"] = function (what) {
  Module.orvaneFailed("The game stopped: " + what);
};

// The data folder (the save and the analytics) lives in memory over an IndexedDB store: read
// from it before the game starts, written back after every save (the game calls
// Module.orvaneDataWritten) and whenever the page is hidden, which is the last a phone tells a
// tab it is about to kill. A browser that refuses storage (some private modes) gets a message,
// and the game plays on with a folder that lasts as long as the page.
(function () {
  var FOLDER = "/data";
  // IndexedDB may also never answer (a store blocked by another tab): the game then starts
  // without it after a while rather than waiting for ever.
  var READ_PATIENCE_MS = 4000;
  var storage = "reading";
  var syncing = false;
  var again = false;

  function refuse(why) {
    if (storage === "refused") return;
    storage = "refused";
    console.warn("Storage: the browser keeps no data for this page (" + why + "); progress lasts until it closes");
    Module.orvaneNotice("This browser does not let the game keep its progress: the game plays, " +
                        "but your progress is lost when the page closes.");
  }

  function writeBack() {
    if (storage !== "ok") return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) refuse(error.message || error);
      if (again) {
        again = false;
        writeBack();
      }
    });
  }
  Module["orvaneDataWritten"] = writeBack;

  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    FS.mkdir(FOLDER);
    var started = false;
    function start() {
      if (started) return;
      started = true;
      removeRunDependency("orvane-data");
    }
    addRunDependency("orvane-data");
    try {
      FS.mount(IDBFS, {}, FOLDER);
    } catch (error) {
      refuse(error.message || error);
      start();
      return;
    }
    var patience = setTimeout(function () {
      refuse("IndexedDB did not answer");
      start();
    }, READ_PATIENCE_MS);
    FS.syncfs(true, function (error) {
      clearTimeout(patience);
      if (storage === "reading") {
        if (error) refuse(error.message || error);
        else storage = "ok";
      }
      start();
    });
  });

  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") writeBack();
  });
  window.addEventListener("pagehide", writeBack);
})();

// Browsers keep sound silent until a gesture: SDL's Web Audio context is resumed on the first
// touch's end, click or key (a touch's start does not count as one everywhere).
(function () {
  var GESTURES = ["touchend", "pointerup", "click", "keydown"];
  function resume() {
    var context = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!context || context.state !== "suspended") return;
    context.resume().then(function () {
      console.log("Audio: Web Audio started (" + context.sampleRate + " Hz)");
      GESTURES.forEach(function (name) { window.removeEventListener(name, resume, true); });
    });
  }
  GESTURES.forEach(function (name) { window.addEventListener(name, resume, true); });
})();

// WebGL 2 (OpenGL ES 3.0) is what the game draws with.
if (!document.createElement("canvas").getContext("webgl2")) {
  Module.orvaneFailed("This browser cannot show the game: it has no WebGL 2.");
  throw new Error("no WebGL 2");
}
