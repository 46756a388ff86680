#pragma once

#include <SDL/SDL.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "media/Sprite.h"
#include "tiles/FlowSegment.h"
#include "tiles/Rules.h"
#include "tiles/Side.h"

class Ball;

// One cell of the board, or one piece waiting in the queue. Coolant enters it through a side, runs through
// the flow keyed by that side and leaves through the flow's exit side into the neighbour there; the coolant's
// progress is painted into the tile's own copy of its picture. Entering scores the tile's value (and a
// "Crossing" bonus for a second passage); coolant that cannot go on is recorded as a leak. The kinds of piece
// only fill in the data; all behaviour is here.
class Tile : public Sprite {
public:
    Tile();
    ~Tile() override;

    // Links are borrowed; null marks the board's edge.
    void SetNeighbour(int side, Tile* tile);
    Tile* GetNeighbour(int side) const;    // null for a side never set
    FlowSegment* GetFlow(int side) const;  // the flow keyed by that entry side, or null

    // Coolant carried by `ball` arrives through `side`. False when the tile refuses it: a flow of the tile is
    // still running (nothing else happens then), the side has no flow, or the flow does not accept it. Past
    // the running check the tile is no longer replaceable and its value is scored, even if then refused.
    bool Enter(int side, Ball* ball);
    // Advances, paints and hands on every flow; a flow that cannot hand its ball on records the leak.
    virtual void AdvanceFlows();
    // Once a frame: flows, then the drawing of the tile and of the balls it carries.
    void Tick();
    // Paints the coolant of the flow keyed by `entry` at its progress and places `ball` (may be null).
    void DrawFlow(int entry, int exit, Ball* ball);
    // The pixel coordinate inside the tile of the pipe channel's edge towards `side`; -1 for no edge side.
    int ChannelEdge(int side) const;
    bool HasFlowed() const;
    bool HasValuedNeighbour() const;

    bool IsReplaceable() const { return replaceable; }
    void SetReplaceable(bool value) { replaceable = value; }
    int GetValue() const { return value; }
    // 0, or the entry side of the flow that could not hand its coolant on.
    int GetLeakSide() const { return leakSide; }
    int GetColour() const { return colour; }
    std::string GetKindName() const { return kindName; }
    void SetKindName(const std::string& name) { kindName = name; }
    const std::string& GetImageName() const { return imageName; }

    // Outline rectangles, `count` pixels deep (0: a twentieth of the width), drawn into the tile's picture.
    void DrawBorder(Uint32 colour, int count);
    // Turns a blue piece "green", "yellow" or "red": picture, value, and the speed and temperature effect of
    // every flow. Anything else is logged; the picture name is changed all the same.
    void SetColour(const std::string& colourName);

protected:
    // For the kinds' constructors.
    FlowSegment& AddFlow(int key, int acceptedEntry, int exit);
    // Loads the picture and remembers its name.
    void LoadTileImage(const std::string& name);
    void SetValue(int newValue) { value = newValue; }

private:
    void HandOn(int key, FlowSegment& flow);
    void PaintFlow(const FlowSegment& flow, int entry, int exit);
    void PlaceBall(Ball& ball, float ratio, int entry, int exit) const;
    // Centres the ball on the channel between `side`'s edge and the middle.
    void CenterOnSpoke(Ball& ball, int side, float fromEdge, float toEdge) const;
    void FillCoolant(int x, int y, int width, int height);

    bool replaceable = true;
    int value = rules::kPieceValue;
    std::map<int, Tile*> neighbours{{Up, nullptr}, {Right, nullptr}, {Down, nullptr}, {Left, nullptr}};
    // Keyed by entry side, in the order of the keys; never null. A tile has at most a few flows, and every
    // tile walks them every frame, so they sit in a sorted vector rather than a tree.
    std::vector<std::pair<int, std::unique_ptr<FlowSegment>>> flows;
    int leakSide = 0;
    std::string imageName;
    std::string kindName;
    int colour = Blue;
};
