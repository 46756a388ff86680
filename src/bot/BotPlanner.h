#pragma once

#include <vector>

#include "bot/BotBoard.h"
#include "bot/PipeCell.h"
#include "bot/RunProspect.h"

// How the bot judges a board and where it lays the piece in hand. A board is worth more the nearer every
// front comes to 0 before its pipe ends, with room left to go on where it has not, none of them ever near
// 2000, and every front at 0 when the first one leaks; points on the way count a little.
class BotPlanner {
public:
    // Where to lay a piece, and what it is worth against laying nothing.
    struct Choice {
        bool lay = false;  // false: nothing worth laying now
        int x = 0;
        int y = 0;
        long long gain = 0;  // in thousandths of a degree
    };

    // The cell for `piece`, reached by the cursor from (cursorX, cursorY) one step per 150 ms; a laid piece
    // is replaced only when the board's score pays for it.
    Choice Choose(const BotBoard& board, const PipeCell& piece, int cursorX, int cursorY) const;
    // The same with the next piece of the queue in view: of the `breadth` best cells for `piece`, the one
    // after which `next` gains most.
    Choice ChooseAhead(const BotBoard& board, const PipeCell& piece, const PipeCell& next, int cursorX,
                       int cursorY, int breadth) const;
    // ChooseAhead in parts, each about the cost of one Choose, for a bot that thinks across frames: the
    // `breadth` best cells for `piece`, best first; then, for one of them, what `next` gains after it.
    std::vector<Choice> Shortlist(const BotBoard& board, const PipeCell& piece, int cursorX, int cursorY,
                                  int breadth) const;
    long long GainAfter(const BotBoard& board, const PipeCell& piece, const Choice& choice,
                        const PipeCell& next) const;

    // The score on the panel when the level started: with an ample one brought into a level whose fronts
    // start near overheating, the level's win counts for more than what its pieces earn or cost.
    void SetScoreBroughtIn(int score) { scoreBroughtIn = score; }
    // The pieces the queue shows after the one in hand, nearest first: a run of red or yellow pipe is worth
    // starting when they bring its colour.
    void SetComing(const std::vector<PipeCell>& pieces) { runs.SetComing(pieces); }

    // The board's worth as it lies.
    long long Judge(const BotBoard& board) const;
    // Every front reaches 0 and is still at 0 when the first one leaks, through the pipes as they lie;
    // `hurried`: with every passage taking one frame from now on.
    bool WinsAsIs(const BotBoard& board, bool hurried) const;

private:
    long long PointWorth(const BotBoard& board) const;
    // Every cell `piece` may be laid on, with its gain.
    std::vector<Choice> Rank(const BotBoard& board, const PipeCell& piece, int cursorX, int cursorY) const;
    // The front's temperature `ms` from now along its route; the ms until it leaks through `leakMs`.
    static int TemperatureIn(const BotBoard& board, const BotBoard::Front& front,
                             const BotBoard::Route& route, int ms, bool hurried, int& leakMs);

    int scoreBroughtIn = 0;
    RunProspect runs;
};
