// Runs inside thermaze.js before the game starts: where the game finds its data and where it keeps the
// player's files.
Module['arguments'] = ['--data-dir', '/game'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The progress and the settings live under /saved, the browser's IndexedDB, as they would under
  // ~/.local/share and ~/.config on a desktop. Every save ends with an fsync, which the emulation answers
  // by copying the folder to IndexedDB, the game waiting meanwhile: a save reaches the browser's storage
  // before the game goes on, as a desktop's reaches the disk. Here the copies are read back.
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
