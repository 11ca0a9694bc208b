// Runs inside the generated cogwork.js before the game starts: one tab at a time plays the save. Each tab
// keeps its own copy of the save in memory, so two playing tabs would overwrite each other's progress in
// IndexedDB. The tab that holds the Web Lock plays; another one says the game is open elsewhere and offers
// to play here, which makes the playing tab write what it has, stop and say so, and hand the lock over.

var COGWORK_TAB_LOCK = 'cogwork-office-save';
var cogworkTab = { release: null, channel: null, waited: false, state: 'starting' };

// A plain notice over the page, with one button; the game's own screen is not up (or no longer plays).
function cogworkTabNotice(text, buttonText, onPress) {
  var old = document.getElementById('cogwork-tab-notice');
  if (old) old.remove();
  var box = document.createElement('div');
  box.id = 'cogwork-tab-notice';
  box.setAttribute('role', 'alertdialog');
  box.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;align-items:center;' +
    'justify-content:center;gap:24px;padding:24px;background:#14151f;color:#fdf8ec;text-align:center;' +
    'font:600 22px/1.4 system-ui,sans-serif';
  var line = document.createElement('div');
  line.id = 'cogwork-tab-text';
  line.textContent = text;
  box.appendChild(line);
  if (buttonText) {
    var button = document.createElement('button');
    button.id = 'cogwork-tab-button';
    button.textContent = buttonText;
    button.style.cssText = 'min-width:220px;min-height:56px;padding:12px 24px;border:0;border-radius:14px;' +
      'background:#f2b33d;color:#14151f;font:700 22px system-ui,sans-serif';
    button.addEventListener('click', onPress);
    box.appendChild(button);
  }
  document.body.appendChild(box);
}

function cogworkTabHideNotice() {
  var old = document.getElementById('cogwork-tab-notice');
  if (old) old.remove();
}

// Holds the lock until release() is called (the lock ends with the promise the callback returns).
function cogworkTabHold(lock) {
  return new Promise(function (resolve) {
    cogworkTab.release = resolve;
    cogworkTab.state = 'playing';
    cogworkTabListen();
  });
}

// The playing tab hears a newer tab ask for the game.
function cogworkTabListen() {
  if (!cogworkTab.channel) return;
  cogworkTab.channel.onmessage = function (event) {
    if (!event.data || event.data.type !== 'take' || cogworkTab.state !== 'playing') return;
    cogworkTab.state = 'handing-over';
    if (runtimeInitialized && Module['_cogwork_web_yield']) Module['_cogwork_web_yield']();
    cogworkTabAfterPersist(function () {
      cogworkTab.state = 'handed-over';
      cogworkTabNotice('The game is now open in another tab. Its progress was saved there.', 'Play here', function () {
        location.reload();
      });
      var release = cogworkTab.release;
      cogworkTab.release = null;
      if (release) release();
    });
  };
}

// Calls then once the last copy of the save to IndexedDB has finished.
function cogworkTabAfterPersist(then) {
  var state = Module.cogworkPersistState ? Module.cogworkPersistState() : { busy: false };
  if (!state.busy) return then();
  setTimeout(function () { cogworkTabAfterPersist(then); }, 20);
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (!(navigator.locks && navigator.locks.request)) return;  // an old browser: one tab is up to the player
  if (typeof BroadcastChannel !== 'undefined') cogworkTab.channel = new BroadcastChannel(COGWORK_TAB_LOCK);
  addRunDependency('cogwork-tab');
  navigator.locks.request(COGWORK_TAB_LOCK, { ifAvailable: true }, function (lock) {
    if (lock) {
      removeRunDependency('cogwork-tab');
      return cogworkTabHold(lock);
    }
    cogworkTab.state = 'waiting';
    cogworkTabNotice('Cogwork Office is open in another tab.', 'Play here', function () {
      cogworkTabNotice('Saving the other tab\u2019s progress\u2026');
      cogworkTab.waited = true;
      navigator.locks.request(COGWORK_TAB_LOCK, function (granted) {
        // The other tab wrote its last save to IndexedDB before it let go: read it again.
        FS.syncfs(true, function (err) {
          if (err) console.warn('cogwork: could not read the saved games from IndexedDB: ' + err);
          if (Module.cogworkReadSave) Module.cogworkSaveAtStart = Module.cogworkReadSave();
          cogworkTabHideNotice();
          removeRunDependency('cogwork-tab');
        });
        return cogworkTabHold(granted);
      });
      if (cogworkTab.channel) cogworkTab.channel.postMessage({ type: 'take' });
    });
    return undefined;
  });
});

// Asks the browser to keep the save when it clears storage under pressure.
if (navigator.storage && navigator.storage.persist) {
  navigator.storage.persist().then(function (kept) {
    Module.cogworkStoragePersisted = kept;
  }, function () {});
}

// For the page's test: who plays here.
Module.cogworkTabState = function () { return cogworkTab.state; };
