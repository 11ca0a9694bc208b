// Runs inside the generated cogwork.js before the game starts: keeps the save folder in IndexedDB, saves
// when the page is hidden or left, and unlocks audio on the first touch.

// SDL's preference folder for the game lies under /libsdl: that whole tree is the IndexedDB-backed one.
var COGWORK_SAVE_ROOT = '/libsdl';
var COGWORK_SAVE_FILE = COGWORK_SAVE_ROOT + '/Cogwork/CogworkOffice/prefs.json';

function cogworkReadSave() {
  try {
    return FS.readFile(COGWORK_SAVE_FILE, { encoding: 'utf8' });
  } catch (e) {
    return null;
  }
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(COGWORK_SAVE_ROOT);
  FS.mount(IDBFS, {}, COGWORK_SAVE_ROOT);
  // The game starts only once the saves of earlier visits are back in the file system.
  addRunDependency('cogwork-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('cogwork: could not read the saved games from IndexedDB: ' + err);
    // The save as this visit found it, before the game touched it (null: none).
    Module.cogworkSaveAtStart = cogworkReadSave();
    removeRunDependency('cogwork-saves');
  });
});

// One copy to IndexedDB at a time; a request during a copy runs one more copy after it, so the last save
// always reaches IndexedDB and two copies never interleave.
var cogworkPersist = { running: false, again: false, done: 0 };
Module.cogworkPersistSaves = function () {
  if (cogworkPersist.running) {
    cogworkPersist.again = true;
    return;
  }
  cogworkPersist.running = true;
  FS.syncfs(false, function (err) {
    cogworkPersist.running = false;
    if (err) console.warn('cogwork: could not store the saved game in IndexedDB: ' + err);
    else cogworkPersist.done++;
    if (cogworkPersist.again) {
      cogworkPersist.again = false;
      Module.cogworkPersistSaves();
    }
  });
};

function cogworkCall(name, value) {
  if (runtimeInitialized && Module['_' + name]) Module['_' + name](value);
}

document.addEventListener('visibilitychange', function () {
  cogworkCall('cogwork_web_visibility', document.visibilityState === 'visible' ? 1 : 0);
});
// A phone may end a hidden page without another event: pagehide is the last word we get.
window.addEventListener('pagehide', function () {
  cogworkCall('cogwork_web_pagehide', 0);
});

// Browsers keep audio suspended until a gesture. Chrome counts touchend, pointerup and keydown as one, not
// touchstart, so resume SDL's audio context on those as well.
(function () {
  var gestures = ['touchend', 'pointerup', 'keydown', 'click'];
  function unlock() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    else gestures.forEach(function (type) { document.removeEventListener(type, unlock, true); });
  }
  gestures.forEach(function (type) { document.addEventListener(type, unlock, true); });
})();

// For the page's test and for a look from the browser's console.
Module.cogworkProbe = function () {
  // The running battle as JSON (web/WebProbe.h).
  if (!runtimeInitialized || !Module['_cogwork_web_probe']) return null;
  return JSON.parse(UTF8ToString(Module['_cogwork_web_probe']()));
};
Module.cogworkReadSave = cogworkReadSave;
Module.cogworkPersistState = function () {
  // How many copies to IndexedDB have completed, and whether one is under way.
  return { done: cogworkPersist.done, busy: cogworkPersist.running || cogworkPersist.again };
};
// The game's own memory: WebAssembly's grows and never shrinks, so its size is the most the game has held.
Module.cogworkMemory = function () {
  return { wasmBytes: HEAP8.buffer.byteLength };
};
Module.cogworkAudioState = function () {
  var sdl = Module['SDL2'];
  return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
};
