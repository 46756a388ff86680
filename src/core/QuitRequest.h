#pragma once

// A request to end the game: the window's close button, or SIGTERM and SIGINT, which SDL turns into the same
// event. A screen that cannot ask the player about it (a splash, a help page, a level-end picture, the pause)
// ends on it and notes it here; the application then ends the run after that screen, so the request is never
// lost with the screen's other events.

// An event loop took a quit event from the queue and leaves the ending to the application.
void NoteQuitRequest();
// Whether a loop has noted a request. Looks at nothing else, so the play screen can still answer a fresh
// close of the window with its own question.
bool IsQuitNoted();
// Whether the game is to end: a request was noted, or one waits in SDL's queue, which is then taken and
// noted. Every other queued event stays for the screen that comes next.
bool QuitRequested();
// Forgets a noted request (a fresh start in a test).
void ForgetQuitRequest();
