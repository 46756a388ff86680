#pragma once

namespace testsupport {

// Starts what the game's own start-up starts, on SDL's dummy video and audio drivers, for the test and
// benchmark mains: SDL's video and audio, the font engine, a 320 x 240 window at scale 1 (its picture is the
// video surface, as on the handheld) handed to the ResourceManager as its screen, and the mixer. Returns
// false, after one line on standard error, when any of it fails; the caller then ends.
bool StartHeadlessGame();
// Closes the mixer, the font engine and SDL.
void StopHeadlessGame();

}  // namespace testsupport
