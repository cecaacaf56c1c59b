// The save folder lives in the browser's IndexedDB: /save is mounted from it and read back
// before main() starts, and the game stores it again after every save it writes
// (app/web/WebSaveSync.cpp calls stackworksStore). IndexedDB writes the changed files of one
// store in a single transaction, so a closed tab keeps the last stored save whole.
Module.preRun = Module.preRun || [];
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
