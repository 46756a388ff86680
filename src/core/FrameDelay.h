#pragma once

// The pause every screen loop makes once per iteration, chosen by the caller's state number. It is also where
// the game thread does the work that must happen between frames, such as starting the next music track after
// the mixer reported the end of one.
void FrameDelay(int state);

// Work done at every FrameDelay before the pause, told the caller's state; the resource cache registers its
// music service here when it is created. Null clears it.
void SetBetweenFramesService(void (*service)(int state));

// Shows what the frame drew before the pause; the display registers itself here when it opens. Null clears
// it. `beforeWait` is true when the pause is a wait of a display refresh or more: what the frame drew must
// show now rather than at a later frame's push.
void SetFramePresenter(void (*present)(bool beforeWait));

// How often a display shows a new picture; pushing more often shows nothing more.
constexpr unsigned int kRefreshMs = 16;
