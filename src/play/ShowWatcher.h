#pragma once

#include <memory>

#include "core/FreshButtons.h"

// The watcher of a show the game plays by itself (the bot's demo, a replay): any key, click or pad button,
// or closing the window, ends it. Reads and drops every pending event, since a show takes no other input.
class ShowWatcher {
public:
    // From now on; a pad button already held does not count until it is let go and pressed again.
    void Start();
    // Whether the watcher asked for the end since the last call.
    bool Stops();

private:
    std::unique_ptr<FreshButtons> buttons;
};
