#pragma once

#include <memory>
#include <vector>

#include "bot/BotPlayer.h"
#include "media/OwnedSurface.h"
#include "play/PlayIntentSource.h"
#include "play/ShowWatcher.h"

// The bot playing a level for someone to watch, "DEMO" standing in the board's bottom-right corner for as
// long as it lives. Any key, click or pad button (or closing the window) ends the show: the level is left as
// the window's close leaves it, and the game then ends.
class DemoPlayer : public PlayIntentSource {
public:
    explicit DemoPlayer(int initialTemperature);
    ~DemoPlayer() override;

    DemoPlayer(const DemoPlayer&) = delete;
    DemoPlayer& operator=(const DemoPlayer&) = delete;

    void StartLevel(const PlayScreen& screen) override;
    std::vector<PlayIntent> ReadFrame(const PlayScreen& screen) override;

    // Whether the watcher ended the show.
    bool WasStopped() const { return stopped; }

private:
    BotPlayer bot;
    ShowWatcher watcher;
    bool stopped = false;
    OwnedSurface sign;  // "DEMO", on every frame the display pushes
};
