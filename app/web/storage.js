// The save folder lives in the browser's IndexedDB: /save is mounted from it and read back
// before main() starts, and the game stores it again after every save it writes
// (app/web/WebSaveSync.cpp calls stackworksStore). IndexedDB writes the changed files of one
// store in a single transaction, so a closed tab keeps the last stored save whole.
Module.preRun = Module.preRun || [];

// One game at a time on the browser's save, as on a desktop data folder: a second tab would
// read the save once and then store over the first tab's progress. The lock is held until the
// page closes. Browsers without the Web Locks API (or pages not served from a secure origin)
// run without it, and say so.
Module.preRun.push(function () {
  if (!(navigator.locks && navigator.locks.request)) {
    console.warn('stackworks: this browser cannot lock the save; do not open the game in two tabs');
    return;
  }
  addRunDependency('stackworks-lock');
  navigator.locks.request('stackworks-save', { ifAvailable: true }, function (lock) {
    if (!lock) {
      Module.stackworksFailed = true;
      var text = 'Stackworks is already open in another tab or window; close it there to play here.';
      console.error('stackworks: ' + text);
      document.getElementById('status').textContent = text;
      return;
    }
    removeRunDependency('stackworks-lock');
    return new Promise(function () {});
  });
});

Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('stackworks-save');
  FS.syncfs(true, function (error) {
    if (error) console.error('stackworks: the saved game could not be read from browser storage: ' + error);
    removeRunDependency('stackworks-save');
  });
});

Module.stackworksStored = 0;
Module.stackworksStoring = false;
Module.stackworksStoreAgain = false;

// Stores /save in IndexedDB; a call during a store runs once more after it, so the last
// write is never left behind.
Module.stackworksStore = function () {
  if (Module.stackworksStoring) {
    Module.stackworksStoreAgain = true;
    return;
  }
  Module.stackworksStoring = true;
  FS.syncfs(false, function (error) {
    Module.stackworksStoring = false;
    if (error) console.error('stackworks: the save could not be stored in browser storage: ' + error);
    else Module.stackworksStored++;
    if (Module.stackworksStoreAgain) {
      Module.stackworksStoreAgain = false;
      Module.stackworksStore();
    }
  });
};
