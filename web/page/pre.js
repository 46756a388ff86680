// Runs inside thermaze.js before the game starts: where the game finds its data, where it keeps the player's
// files, and when those reach the browser's own storage.
Module['arguments'] = ['--data-dir', '/game'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The progress and the settings live under /saved, the browser's IndexedDB, as they would under
  // ~/.local/share and ~/.config on a desktop.
  ENV['HOME'] = '/home/player';
  ENV['XDG_DATA_HOME'] = '/saved/data';
  ENV['XDG_CONFIG_HOME'] = '/saved/config';
  FS.mkdirTree('/home/player');
  FS.mkdir('/saved');
  FS.mount(IDBFS, {}, '/saved');
  addRunDependency('saved-files');
  FS.syncfs(true, function (error) {
    if (error) err('The saved progress could not be read from the browser: ' + error);
    removeRunDependency('saved-files');
  });
});

// The game calls this whenever it has made a file durable (the last step of every save). The copy to
// IndexedDB waits for the game's next pause, when the save is complete (the new file renamed into place),
// and one copy runs at a time; `thermazeSavesPending` tells a watcher whether every save has landed.
(function () {
  var running = false;
  var wanted = false;
  var scheduled = false;
  Module['thermazeSavesPending'] = 0;
  Module['thermazeSavesDone'] = 0;
  function copyToBrowser() {
    scheduled = false;
    if (running) {
      wanted = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) err('The progress could not be kept in the browser: ' + error);
      if (wanted) {
        wanted = false;
        copyToBrowser();
        return;
      }
      Module['thermazeSavesDone']++;
      if (!scheduled) Module['thermazeSavesPending'] = 0;
    });
  }
  Module['thermazeFilesChanged'] = function () {
    Module['thermazeSavesPending'] = 1;
    if (scheduled) return;
    scheduled = true;
    setTimeout(copyToBrowser, 0);
  };
})();
