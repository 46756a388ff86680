// The game's own random numbers: a seed names the same numbers everywhere, and one stream's draws never move
// another's, so a level's seed names its deal whatever the music did.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Random.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::uint32_t> Draws(Random& random, int count) {
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.Next());
    return draws;
}

// SplitMix64's published first outputs, 0xE220A8397B1DCDAF ... for seed 0, in their top 31 bits: the same
// numbers on the handheld as on the desktop, where a seed in a test or a CSV was found.
TEST(Random, ASeedGivesTheReferenceSequenceOnEveryPlatform) {
    struct Case { std::uint64_t seed; std::vector<std::uint32_t> first; };
    const Case cases[] = {{0, {1896895516u, 926699317u, 56766092u}},
                          {76, {1929020332u, 2086900024u, 1576033490u}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random random(c.seed);
        EXPECT_EQ(Draws(random, 3), c.first);
    }
}

// The preset pieces' cells are drawn modulo 8 and the outlets modulo 4: low bits that cycle would give the
// same few cells again and again.
TEST(Random, SmallRangesHaveNoShortCycleAndAreEvenlyFilled) {
    for (int count : {2, 4, 8, 64}) {
        SCOPED_TRACE(count);
        Random random(99);
        std::vector<int> draws;
        for (int i = 0; i < 64000; ++i) draws.push_back(random.Below(count));
        for (int period = 1; period <= 64; ++period) {
            int repeats = 0;
            for (std::size_t i = period; i < draws.size(); ++i) repeats += draws[i] == draws[i - period] ? 1 : 0;
            EXPECT_LT(repeats, static_cast<int>(draws.size()) * 3 / 4) << "period " << period;
        }
        std::vector<int> counts(count);
        for (int draw : draws) ++counts[draw];
        for (int filled : counts) EXPECT_NEAR(filled, 64000 / count, 64000 / count / 4);
    }
    Random random(7);
    EXPECT_EQ(random.Below(0), 0);
    EXPECT_EQ(random.Below(-3), 0);
}

TEST(Random, ALevelIsDealtFromItsSeedWhateverTheMusicAndTheRestDrew) {
    Random::FixLevelSeed(76);
    EXPECT_EQ(Random::BeginLevel(), 76u);
    const std::vector<std::uint32_t> deal = Draws(Random::Of(Random::Stream::Level), 20);

    Draws(Random::Of(Random::Stream::Music), 5);
    Draws(Random::Of(Random::Stream::Other), 7);
    Random::BeginLevel();
    EXPECT_EQ(Draws(Random::Of(Random::Stream::Level), 20), deal);
    EXPECT_EQ(Random::LevelSeed(), 76u);
}

TEST(Random, WithoutAFixedSeedEachLevelMeetsAFreshDeal) {
    Random::UnfixLevelSeed();
    const std::uint32_t first = Random::BeginLevel();
    const std::vector<std::uint32_t> deal = Draws(Random::Of(Random::Stream::Level), 10);
    const std::uint32_t second = Random::BeginLevel();
    EXPECT_NE(first, second);
    EXPECT_EQ(Random::LevelSeed(), second);
    EXPECT_NE(Draws(Random::Of(Random::Stream::Level), 10), deal);
    // The seed it was dealt from deals it again.
    Random::FixLevelSeed(first);
    Random::BeginLevel();
    EXPECT_EQ(Draws(Random::Of(Random::Stream::Level), 10), deal);
}

// The clock seeds the game's start, so two starts a second apart meet different music and deals.
TEST(Random, TheClockSeedsAFreshStart) {
    std::vector<std::uint32_t> starts[2];
    for (long seconds : {1700000000L, 1700000001L}) {
        testsupport::SetTime(seconds);
        Random::SeedFromClock();
        Random::UnfixLevelSeed();
        starts[seconds % 2].push_back(Random::BeginLevel());
        starts[seconds % 2].push_back(Random::Of(Random::Stream::Music).Next());
    }
    EXPECT_NE(starts[0][0], starts[1][0]);
    EXPECT_NE(starts[0][1], starts[1][1]);
    EXPECT_NE(starts[0][0], starts[0][1]) << "the music apart from the deals";
}

// What the tests script comes first, from whichever stream draws; the streams' own numbers follow unmoved.
TEST(Random, ScriptedDrawsComeFirstFromAnyStream) {
    testsupport::SeedRand(5);
    const std::vector<std::uint32_t> own = Draws(Random::Of(Random::Stream::Level), 2);
    testsupport::SeedRand(5);
    testsupport::ScriptRand({3, 2147483647});
    const int drawsBefore = testsupport::RandCalls();
    EXPECT_EQ(Random::Of(Random::Stream::Music).Next(), 3u);
    EXPECT_EQ(Random::Of(Random::Stream::Level).Below(5), 2);  // 2147483647 mod 5
    EXPECT_EQ(Draws(Random::Of(Random::Stream::Level), 2), own);
    EXPECT_EQ(testsupport::RandCalls() - drawsBefore, 4);
}

}  // namespace
