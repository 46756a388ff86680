#pragma once

#include <SDL/SDL.h>

#include <string>

// What a second copy of the game, started on progress another copy plays on, tells the player before it
// ends: the same plain words on standard error and on the display, shown for a few seconds or until a key,
// click or pad button. It writes no file of the game's.
class SecondCopyNotice {
public:
    // Exit status of the copy that gives way.
    static constexpr int kStatus = 1;
    static constexpr Uint32 kShownMs = 5000;

    explicit SecondCopyNotice(const std::string& progressFile);

    const std::string& GetMessage() const { return message; }
    // Writes the message to standard error and, when a display is open, shows it there; returns kStatus.
    int Tell() const;

private:
    void Show() const;
    void WaitForPlayerOrTime() const;

    std::string message;
};
