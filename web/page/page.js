// The page around the game: its fonts, its size, the sound's start and the game's end.
'use strict';

var canvas = document.getElementById('canvas');
var statusLine = document.getElementById('status');
var soundNotice = document.getElementById('sound');
var ended = document.getElementById('ended');

// The largest whole number that fits the window: hard pixels, as on a desktop.
function fitPicture() {
  var scale = Math.max(1, Math.floor(Math.min(window.innerWidth / 320, window.innerHeight / 240)));
  document.documentElement.style.setProperty('--picture-width', 320 * scale + 'px');
  document.documentElement.style.setProperty('--picture-height', 240 * scale + 'px');
}
window.addEventListener('resize', fitPicture);
fitPicture();

// The emulation draws text with the browser's fonts, naming each by the file the game opens; the page makes
// those names web fonts of the same files the desktop game opens.
var faces = [
  new FontFace('fonts/FreeMonoBold.ttf', 'url(fonts/FreeMonoBold.ttf)'),
  new FontFace('fonts/lcdm2u__.ttf', 'url(fonts/lcdm2u__.ttf)'),
];

// Browsers let a page make sound only after the player has pressed a key or clicked.
var soundStarted = false;
function startSound() {
  if (soundStarted) return;
  soundStarted = true;
  soundNotice.hidden = true;
  if (typeof SDL === 'undefined') return;
  if (SDL.audioContext && SDL.audioContext.state === 'suspended') SDL.audioContext.resume();
  // A track the browser refused to start stands paused; one the game paused (music at 0) has no volume.
  var music = SDL.music && SDL.music.audio;
  if (music && music.paused && SDL.music.volume > 0) music.play().catch(function () {});
}
// Until then a track's start is refused; the refusal is expected, not an error of the page.
var browserPlay = HTMLMediaElement.prototype.play;
HTMLMediaElement.prototype.play = function () {
  var started = browserPlay.apply(this, arguments);
  if (started) started.catch(function () {});
  return started;
};
['keydown', 'mousedown', 'touchstart'].forEach(function (type) {
  window.addEventListener(type, startSound, true);
});

var Module = {
  canvas: canvas,
  thermazeFirstFrame: 0,
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  preRun: [function () {
    addRunDependency('page-fonts');
    Promise.all(faces.map(function (face) { return face.load(); })).then(function (loaded) {
      loaded.forEach(function (face) { document.fonts.add(face); });
    }, function (error) {
      console.error('A font of the page could not be loaded: ' + error);
    }).then(function () { removeRunDependency('page-fonts'); });
  }],
  onRuntimeInitialized: function () {
    statusLine.hidden = true;
    if (!soundStarted) soundNotice.hidden = false;
    canvas.focus();
  },
  setStatus: function (text) {
    if (text) statusLine.textContent = text;
  },
  // The menu's exit ends the game; a page cannot close itself, so it offers a new game instead.
  onExit: function () {
    ended.hidden = false;
    soundNotice.hidden = true;
  },
  onAbort: function (what) {
    statusLine.hidden = false;
    statusLine.textContent = 'Thermaze stopped: ' + what;
  },
};
document.getElementById('again').addEventListener('click', function () { location.reload(); });

var game = document.createElement('script');
game.src = 'thermaze.js';
game.async = true;
document.body.appendChild(game);
