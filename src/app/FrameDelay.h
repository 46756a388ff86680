#pragma once

// The pause every screen loop makes once per iteration, chosen by the caller's state number. It is also where
// the game thread starts the next music track after the mixer reported the end of one.
void FrameDelay(int state);
