#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "bot/PipeCell.h"
#include "tiles/Rules.h"

class PlayScreen;

// The board as the bot reads it off the play screen: every cell's pipe, the coolant fronts (where each
// starts, where its ball is now and how hot it is) and the time left before the coolant runs. It traces where
// each front will go through the pipes as they lie, and how hot it will be on the way; a candidate piece can
// be put on a copy to see what it would change. It reads only what the screen shows a player.
class BotBoard {
public:
    static constexpr int kSize = 10;
    using Cells = std::bitset<kSize * kSize>;  // a set of cells, by Index

    // One coolant front: its start tile, and where its ball is along its route.
    struct Front {
        int x = 0;
        int y = 0;
        int outlet = 0;         // the start tile's open side
        int temperature = 0;    // now; the level's initial temperature before the coolant runs
        int step = 0;           // the step of its route the ball is in; 0 is the start tile's own passage
        int progress = 0;       // ms of that step done
        int launchCooling = 0;  // the start tile's own passage
        int launchDuration = 0;
    };

    // One passage of a front through a tile.
    struct Step {
        int x, y;
        int entry, exit;
        int cooling, duration;
        bool crossing;  // the tile has been passed before: a crossing's bonus
    };

    // Where a front goes from its start tile through the pipes as they lie now, and how it ends.
    struct Route {
        enum class End {
            Open,         // the next cell is empty: a piece laid there goes on with the route
            Replaceable,  // the next cell holds a laid piece that refuses the coolant; replacing it (the
                          // score pays for it) goes on
            Closed,  // the board's edge, a tile that refuses and stays, or a passage that ends in its tile
            Cycle,   // the route runs round for ever
        };
        std::vector<Step> steps;
        std::vector<int> temperatureAfter;  // after each step
        End end = End::Closed;
        int nextX = -1;  // the cell after the last step (Open, Replaceable)
        int nextY = -1;
        int nextEntry = 0;
        int peak = 0;    // the hottest the front gets
        int points = 0;  // what the route scores on the way, bonuses for crossings and runs included

        int FinalTemperature(int initial) const {
            return temperatureAfter.empty() ? initial : temperatureAfter.back();
        }
        bool CanGoOn() const { return end == End::Open || end == End::Replaceable; }
    };

    // What `screen` shows now; `initialTemperature` is the level's, as the level tells the player.
    static BotBoard Read(const PlayScreen& screen, int initialTemperature);
    // An empty board of a level whose fronts start at `initialTemperature`, `msBeforeCoolant` before the
    // coolant runs; a position is then made with Put and AddFront.
    explicit BotBoard(int initialTemperature = 0, int msBeforeCoolant = 0);
    void AddFront(const Front& front) { fronts.push_back(front); }

    const PipeCell& At(int x, int y) const { return cells[Index(x, y)]; }
    void Put(int x, int y, const PipeCell& cell) { cells[Index(x, y)] = cell; }
    static bool OnBoard(int x, int y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }

    const std::vector<Front>& GetFronts() const { return fronts; }
    int GetInitialTemperature() const { return initialTemperature; }
    bool CoolantRuns() const { return coolantRuns; }
    int MsBeforeCoolant() const { return msBeforeCoolant; }
    // The score on the panel: a laid piece can be replaced only while it pays half the piece's value.
    int GetScore() const { return score; }
    void SetScore(int points) { score = points; }
    bool CanReplace(const PipeCell& cell) const {
        return cell.state == PipeCell::State::Laid && !cell.entered && rules::ReplacingCost(cell.value) <= score;
    }

    Route Trace(const Front& front) const;
    // Every front's route, each cut where it would run into a tile that another front is passing through at
    // that moment: that tile refuses it and it leaks there. Two fronts joined by one pipe meet head on.
    // `hurriedStepMs`: every passage from now on takes that long; 0 for their own lengths.
    std::vector<Route> TraceAll(int hurriedStepMs = 0) const;
    // Empty cells reachable from (x, y), itself included, through empty cells not in `taken`; counting stops
    // at `enough`.
    int Room(int x, int y, const Cells& taken, int enough) const;
    // The same from several cells (by Index; -1 for none) at once: each empty cell is counted once.
    int Room(const std::vector<int>& from, const Cells& taken, int enough) const;
    static int Index(int x, int y) { return x * kSize + y; }
    // The ms that step `step` of `front`'s route still takes; `hurriedStepMs`: a frame once hurried, else 0.
    // Hurried, every passage ends at the next frame's walk over the board, which goes column by column, each
    // from the top, and takes the ball on at once through every tile after it in that walk: a step down or
    // to the right costs no frame.
    static int PassageMs(const Front& front, const Route& route, int step, int hurriedStepMs);

    static int StepX(int side);
    static int StepY(int side);

private:
    // The bot thinks once per action for every cell of the board: no allocation here.
    int RoomFrom(const int* from, int fromCount, const Cells& taken, int enough) const;
    void AddRunBonus(Route& route, const PipeCell& cell, int& runColour, int& runLength) const;

    std::array<PipeCell, kSize * kSize> cells;
    std::vector<Front> fronts;
    int initialTemperature = 0;
    bool coolantRuns = false;
    int msBeforeCoolant = 0;
    int score = 0;
};
