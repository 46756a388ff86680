#pragma once

#include <cstdint>

// The game's own random numbers, in streams that never shift one another: a level's (its deals, the preset
// pieces' cells, the start tiles' outlets), seeded afresh when each level starts, so that a seed names a deal;
// the music's shuffle; and everything else. The generator is SplitMix64, in 64-bit integers only, so a seed
// gives the same numbers on every platform, the handheld's 32-bit processor included.
class Random {
public:
    enum class Stream { Level, Music, Other };

    static Random& Of(Stream stream);

    // The music's and the other stream from the clock, as a fresh start of the game wants; the level stream
    // is seeded when a level starts.
    static void SeedFromClock();

    // Every level from now on is dealt from `seed` (a seed given on the command line, a replay's, a test's).
    static void FixLevelSeed(std::uint32_t seed);
    // Each level is dealt from a fresh seed drawn from the other stream, as a player's game is.
    static void UnfixLevelSeed();
    // Seeds the level stream for a level starting now; returns the seed, which is all a replay needs.
    static std::uint32_t BeginLevel();
    static std::uint32_t LevelSeed();  // the seed of the level last begun

    // Asked first at every draw of every stream; when it returns true, the draw is its `value` and the
    // stream's generator stays where it was. The tests script the choices they need through it; null for none.
    using StandIn = bool (*)(std::uint32_t& value);
    static void SetStandIn(StandIn standIn);

    explicit Random(std::uint64_t seed = 0) : state(seed) {}
    void Seed(std::uint64_t seed) { state = seed; }

    // 0 to 2^31 - 1: the top 31 bits of the generator's output.
    std::uint32_t Next();
    // 0 to count - 1, as Next() modulo count; 0 when count is not positive.
    int Below(int count);

private:
    std::uint64_t state;
};
