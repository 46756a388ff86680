/*
 * Checks how TileFactory::Create turns a tile name into a finished tile: its picture, value,
 * colour, kind name and flows, and what is logged when a name or colour does not fit. Most tests
 * walk a table of cases, build one tile per case and compare its getters with the table. Random
 * kinds are made predictable by scripting the next draw before the call to Create, so that order
 * matters. Where messages matter, a fresh LogCapture is opened before creation, which keeps the
 * messages of one case apart from those of the next. ShowsPicture compares real pixels, as the
 * image name alone does not prove what the tile shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "media/ResourceManager.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"
#include "tiles/StartTile.h"
#include "tiles/TileFactory.h"

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// One expected flow: `key` is the side GetFlow is asked for. An entry and exit of None describe
// the closed end of a one-way piece: "ud" carries coolant from Up to Down, and its Down flow
// exists but leads nowhere.
struct FlowSpec {
    int key, acceptedEntry, exit;
};

// Every flow of the tile, in key order, against the expected ones; the flows keep their built-in timing.
void ExpectFlows(const Tile& tile, const std::vector<FlowSpec>& expected, int duration, int cooling) {
    // Only the number of keys found is compared. Together with the lookup of each expected key
    // below, that catches both a missing flow and a surplus one, as long as a table row names no
    // key twice.
    std::vector<int> keys;
    // None, Any and Centre are probed as well as the four sides, so a flow filed under one of them
    // by mistake would raise the count.
    for (int side : {None, Any, Centre, Up, Right, Down, Left}) {
        if (tile.GetFlow(side)) keys.push_back(side);
    }
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "flow " << expected[i].key);
        const FlowSegment* flow = tile.GetFlow(expected[i].key);
        // Guards the dereferences below. A failed ASSERT leaves only this helper, so the calling
        // test goes on with its next case.
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(flow->GetAcceptedEntry(), expected[i].acceptedEntry);
        EXPECT_EQ(flow->GetExitSide(), expected[i].exit);
        EXPECT_EQ(flow->GetDuration(), duration);
        EXPECT_EQ(flow->GetCooling(), cooling);
    }
}

// The tile shows exactly the named picture.
bool ShowsPicture(const Tile& tile, const std::string& name) {
    return testsupport::MismatchesBetween(ResourceManager::Instance().GetImage(name), tile.GetSurface()) == 0;
}

class TileFactoryTest : public testing::Test {};

TEST_F(TileFactoryTest, BuildsEveryKindBlueWithItsPictureValueAndFlows) {
    struct Case {
        const char* name;
        const char* image;
        int value;
        bool replaceable;
        std::vector<FlowSpec> flows;
    };
    // Rows list flows in the order Up, Right, Down, Left. "empty" and "rock" have none, so for
    // them the duration and cooling given to ExpectFlows are not used.
    const Case cases[] = {
        {"empty", "", 0, true, {}},
        {"ud", "images/pipes/ud-blue.png", 100, true, {{Up, Up, Down}, {Down, None, None}}},
        {"du", "images/pipes/du-blue.png", 100, true, {{Up, None, None}, {Down, Down, Up}}},
        {"lr", "images/pipes/lr-blue.png", 100, true, {{Right, None, None}, {Left, Left, Right}}},
        {"rl", "images/pipes/rl-blue.png", 100, true, {{Right, Right, Left}, {Left, None, None}}},
        {"horizontal",
         "images/pipes/horizontal-blue.png",
         100,
         true,
         {{Right, Any, Left}, {Left, Any, Right}}},
        {"vertical", "images/pipes/vertical-blue.png", 100, true, {{Up, Any, Down}, {Down, Any, Up}}},
        {"cross",
         "images/pipes/cross-blue.png",
         100,
         true,
         {{Up, Any, Down}, {Right, Any, Left}, {Down, Any, Up}, {Left, Any, Right}}},
        {"llcorner", "images/pipes/llcorner-blue.png", 100, true, {{Down, Any, Left}, {Left, Any, Down}}},
        {"ulcorner", "images/pipes/ulcorner-blue.png", 100, true, {{Up, Any, Left}, {Left, Any, Up}}},
        {"lrcorner", "images/pipes/lrcorner-blue.png", 100, true, {{Right, Any, Down}, {Down, Any, Right}}},
        {"urcorner", "images/pipes/urcorner-blue.png", 100, true, {{Up, Any, Right}, {Right, Any, Up}}},
        {"rock", "images/pipes/rock.png", 100, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::unique_ptr<Tile> tile = TileFactory::Create(c.name);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetImageName(), c.image);
        // An empty tile reports no image name yet still shows a picture, so the comparison needs
        // the file name spelled out for it.
        EXPECT_TRUE(ShowsPicture(*tile, c.image[0] ? c.image : "images/pipes/empty.png"));
        EXPECT_EQ(tile->GetValue(), c.value);
        EXPECT_EQ(tile->IsReplaceable(), c.replaceable);
        EXPECT_EQ(tile->GetColour(), Blue);
        EXPECT_EQ(tile->GetKindName(), c.name);
        EXPECT_EQ(tile->GetLeakSide(), 0);
        EXPECT_FALSE(tile->HasFlowed());
        ExpectFlows(*tile, c.flows, 3000, 100);
        EXPECT_EQ(log.Err(), "");
    }
}

TEST_F(TileFactoryTest, AStartTilePointsWhereTheRandomNumberSays) {
    struct Case {
        int random;
        int side;
        const char* image;
    };
    // The draw's remainder by four picks the side in the order Up, Right, Down, Left: 5 leaves 1
    // (Right), 6 leaves 2 (Down), 11 leaves 3 (Left).
    const Case cases[] = {{0, Up, "images/pipes/startu.png"},
                          {5, Right, "images/pipes/startr.png"},
                          {6, Down, "images/pipes/startd.png"},
                          {11, Left, "images/pipes/startl.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        testsupport::ScriptRand({c.random});
        std::unique_ptr<Tile> tile = TileFactory::Create("start");
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(static_cast<StartTile*>(tile.get())->GetOutlet(), c.side);
        EXPECT_EQ(tile->GetImageName(), c.image);
        EXPECT_EQ(tile->GetValue(), 100);
        EXPECT_FALSE(tile->IsReplaceable());
        EXPECT_EQ(tile->GetKindName(), "start");
        // The flow from the centre to the outlet takes 1500 ms, half the usual 3000. The second
        // flow, keyed by the outlet side itself, has the usual length and no exit.
        ASSERT_NE(tile->GetFlow(Centre), nullptr);
        EXPECT_EQ(tile->GetFlow(Centre)->GetAcceptedEntry(), Any);
        EXPECT_EQ(tile->GetFlow(Centre)->GetExitSide(), c.side);
        EXPECT_EQ(tile->GetFlow(Centre)->GetDuration(), 1500);
        ASSERT_NE(tile->GetFlow(c.side), nullptr);
        EXPECT_EQ(tile->GetFlow(c.side)->GetAcceptedEntry(), Any);
        EXPECT_EQ(tile->GetFlow(c.side)->GetExitSide(), None);
        EXPECT_EQ(tile->GetFlow(c.side)->GetDuration(), 3000);
    }
}

TEST_F(TileFactoryTest, GroupsDrawOneKindPerTileAndKeepTheGroupName) {
    struct Case {
        const char* group;
        std::vector<const char*> byRemainder;
    };
    // The position in each list is the remainder that must select that kind, so the order of the
    // names is part of what is tested.
    const Case cases[] = {
        {"straight", {"vertical", "horizontal"}},
        {"oneways", {"ud", "du", "lr", "rl"}},
        {"corners", {"urcorner", "ulcorner", "llcorner", "lrcorner"}},
    };
    for (const Case& c : cases) {
        for (std::size_t remainder = 0; remainder < c.byRemainder.size(); ++remainder) {
            // Adding four times the group size keeps the remainder but makes the draw larger than
            // any index. For "oneways", remainder 1 becomes 17, and 17 % 4 = 1 gives "du".
            const int random = static_cast<int>(remainder + 4 * c.byRemainder.size());
            SCOPED_TRACE(testing::Message() << c.group << " with the draw " << random);
            testsupport::ScriptRand({random});
            const int callsBefore = testsupport::RandCalls();
            std::unique_ptr<Tile> tile = TileFactory::Create(c.group);
            ASSERT_NE(tile, nullptr);
            // Exactly one draw per tile: a further one would shift every later draw, and with it
            // the tiles dealt from the same seed.
            EXPECT_EQ(testsupport::RandCalls() - callsBefore, 1);
            // The image name reveals which kind was drawn, since the kind name stays that of the
            // group.
            EXPECT_EQ(tile->GetImageName(),
                      std::string("images/pipes/") + c.byRemainder[remainder] + "-blue.png");
            EXPECT_EQ(tile->GetKindName(), c.group);
        }
    }
    // The examples the level data relies on: r = 5.
    for (const auto& [group, image] :
         {std::pair{"straight", "horizontal"}, {"oneways", "du"}, {"corners", "ulcorner"}}) {
        // Scripted anew for each group, as each creation uses up one draw. 5 % 2 and 5 % 4 are
        // both 1, so the second kind of each list is expected.
        testsupport::ScriptRand({5});
        EXPECT_EQ(TileFactory::Create(group)->GetImageName(),
                  std::string("images/pipes/") + image + "-blue.png");
    }
}

TEST_F(TileFactoryTest, AColourTurnsPictureValueSpeedAndTemperatureEffect) {
    struct Case {
        const char* name;
        const char* image;
        int value;
        int colour;
        int duration, cooling;
    };
    // Against blue, green halves value and cooling and doubles the duration, yellow triples the
    // value and cools nothing, and red is worth ten times as much and heats, shown as a cooling of
    // -100.
    const Case cases[] = {
        {"cross", "images/pipes/cross-blue.png", 100, Blue, 3000, 100},
        {"green-cross", "images/pipes/cross-green.png", 50, Green, 6000, 50},
        {"yellow-cross", "images/pipes/cross-yellow.png", 300, Yellow, 3000, 0},
        {"red-cross", "images/pipes/cross-red.png", 1000, Red, 3000, -100},
        {"green-vertical", "images/pipes/vertical-green.png", 50, Green, 6000, 50},
        {"red-urcorner", "images/pipes/urcorner-red.png", 1000, Red, 3000, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::unique_ptr<Tile> tile = TileFactory::Create(c.name);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetImageName(), c.image);
        EXPECT_EQ(tile->GetValue(), c.value);
        EXPECT_EQ(tile->GetColour(), c.colour);
        // The kind name drops the colour prefix. For plain "cross" find gives npos, and npos + 1
        // wraps to 0, so the whole name is kept.
        EXPECT_EQ(tile->GetKindName(), std::string(c.name).substr(std::string(c.name).find('-') + 1));
        int flows = 0;
        for (int side : {Up, Right, Down, Left}) {
            const FlowSegment* flow = tile->GetFlow(side);
            if (!flow) continue;
            SCOPED_TRACE(side);
            ++flows;
            EXPECT_EQ(flow->GetDuration(), c.duration);
            EXPECT_EQ(flow->GetCooling(), c.cooling);
        }
        // Without this, a tile that had lost its flows would pass, because the loop skips sides
        // that have none.
        EXPECT_GE(flows, 2);
        EXPECT_EQ(log.Err(), "");
    }

    // The picture really is the coloured one.
    std::unique_ptr<Tile> red = TileFactory::Create("red-cross");
    EXPECT_TRUE(ShowsPicture(*red, "images/pipes/cross-red.png"));
    // The negative check shows that the pixel comparison can tell the two colours apart.
    EXPECT_FALSE(ShowsPicture(*red, "images/pipes/cross-blue.png"));
}

TEST_F(TileFactoryTest, AColouredGroupPieceKeepsTheGroupName) {
    // 2 % 4 = 2 selects the third one-way piece, "lr". Its closed Right flow takes on the yellow
    // cooling of 0 just like the open Left one.
    testsupport::ScriptRand({2});
    std::unique_ptr<Tile> tile = TileFactory::Create("yellow-oneways");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetKindName(), "oneways");
    EXPECT_EQ(tile->GetImageName(), "images/pipes/lr-yellow.png");
    EXPECT_EQ(tile->GetValue(), 300);
    EXPECT_EQ(tile->GetFlow(Left)->GetCooling(), 0);
    EXPECT_EQ(tile->GetFlow(Right)->GetCooling(), 0);
}

TEST_F(TileFactoryTest, UnknownNamesAreLoggedAndGiveNothing) {
    struct Case {
        const char* name;
        const char* logged;
    };
    // What follows the first dash is looked up as a plain kind, so the message names the remainder
    // and not the full name. Matching is case-sensitive, and the exact comparison also rules out a
    // second message.
    const Case cases[] = {
        {"pipe", "ERROR: Invalid tile type to create: pipe\n"},
        {"red-red-cross", "ERROR: Invalid tile type to create: red-cross\n"},  // split at the first dash
        {"Cross", "ERROR: Invalid tile type to create: Cross\n"},
        {"", "ERROR: Invalid tile type to create: \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(TileFactory::Create(c.name), nullptr);
        EXPECT_EQ(log.Err(), c.logged);
    }
}

TEST_F(TileFactoryTest, ColoursThatDoNotApplyAreLoggedAndTheRestStillHappens) {
    struct Case {
        const char* name;
        const char* logged;
        const char* image;
        int value;
        int colour;
        int cooling;  // of the flow keyed Left, where there is one
    };
    // Two kinds of failure: an unknown colour leaves the blue value and cooling, while a known
    // colour on a picture without "blue" in its name keeps the picture but still changes colour
    // and value. "red-empty" stays at 0 points, as there is no value to raise.
    const Case cases[] = {
        {"blue-cross", "ERROR: unknown color: 'blue'\n", "images/pipes/cross-blue.png", 100, Blue, 100},
        {"green-rock", "ERROR: no 'blue' in filename ('images/pipes/rock.png')\n", "images/pipes/rock.png",
         50, Green, 0},
        {"red-empty", "ERROR: no 'blue' in filename ('')\n", "", 0, Red, 0},
        {"yellow-start", "ERROR: no 'blue' in filename ('images/pipes/startl.png')\n",
         "images/pipes/startl.png", 300, Yellow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptRand({3});  // a start tile points left
        LogCapture log;
        std::unique_ptr<Tile> tile = TileFactory::Create(c.name);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(log.Err(), c.logged);
        EXPECT_EQ(tile->GetImageName(), c.image);
        EXPECT_EQ(tile->GetValue(), c.value);
        EXPECT_EQ(tile->GetColour(), c.colour);
        // "rock" and "empty" have no flow on the left, so the 0 in their rows is only a filler.
        // For the start tile, Left is its outlet side.
        if (tile->GetFlow(Left)) {
            EXPECT_EQ(tile->GetFlow(Left)->GetCooling(), c.cooling);
        }
        EXPECT_TRUE(ShowsPicture(*tile, c.image[0] ? c.image : "images/pipes/empty.png"));
    }
}

TEST_F(TileFactoryTest, AGreenStartTileRunsItsFirstFlowInThreeSeconds) {
    testsupport::ScriptRand({0});
    LogCapture log;
    std::unique_ptr<Tile> tile = TileFactory::Create("green-start");
    // Green doubles each flow from its own length: 1500 ms becomes 3000 for the first flow and
    // 3000 becomes 6000 for the one at the outlet, Up after a draw of 0.
    EXPECT_EQ(tile->GetFlow(Centre)->GetDuration(), 3000);
    EXPECT_EQ(tile->GetFlow(Centre)->GetCooling(), 50);
    EXPECT_EQ(tile->GetFlow(Up)->GetDuration(), 6000);
}

TEST_F(TileFactoryTest, AnUnknownColourShowsThePictureOfTheSubstitutedName) {
    LogCapture log;
    std::unique_ptr<Tile> tile = TileFactory::Create("purple-cross");
    ASSERT_NE(tile, nullptr);
    // The colour word is put into the file name even though it is unknown, so the tile ends up
    // without a picture, while value and cooling stay those of a blue cross.
    EXPECT_EQ(tile->GetImageName(), "images/pipes/cross-purple.png");
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: can't load image 'images/pipes/cross-purple.png'"));
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: unknown color: 'purple'\n"));
    EXPECT_EQ(tile->GetWidth(), 0) << "no such picture: an invisible tile";
    EXPECT_EQ(tile->GetValue(), 100);
    EXPECT_EQ(tile->GetFlow(Up)->GetCooling(), 100);
}

}  // namespace
