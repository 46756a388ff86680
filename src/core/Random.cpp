/*
 * Keeps three separate generators and draws from them by SplitMix64. BeginLevel reseeds the level
 * generator from the fixed seed, or else from a draw of the other stream, so levels differ between
 * runs only if SeedFromClock has run first.
 */
#include "core/Random.h"

#include <ctime>
#include <optional>

namespace {

Random::StandIn standInDraw = nullptr;
std::optional<std::uint32_t> fixedLevelSeed;
std::uint32_t lastLevelSeed = 0;

}  // namespace

Random& Random::Of(Stream stream) {
    static Random level;
    static Random music;
    static Random other;
    switch (stream) {
        case Stream::Level:
            return level;
        case Stream::Music:
            return music;
        default:
            return other;
    }
}

void Random::SeedFromClock() {
    const auto now = static_cast<std::uint64_t>(std::time(nullptr));
    Of(Stream::Other).Seed(now);
    // Apart from the other stream, or the first track would follow from the first level's seed.
    Of(Stream::Music).Seed(now ^ 0x6D75736963ull);
}

void Random::FixLevelSeed(std::uint32_t seed) { fixedLevelSeed = seed; }

void Random::UnfixLevelSeed() { fixedLevelSeed.reset(); }

std::uint32_t Random::BeginLevel() {
    const std::uint32_t seed = fixedLevelSeed ? *fixedLevelSeed : Of(Stream::Other).Next();
    Of(Stream::Level).Seed(seed);
    lastLevelSeed = seed;
    return seed;
}

std::uint32_t Random::LevelSeed() { return lastLevelSeed; }

void Random::SetStandIn(StandIn standIn) { standInDraw = standIn; }

std::uint32_t Random::Next() {
    std::uint32_t scripted = 0;
    if (standInDraw && standInDraw(scripted)) return scripted;
    // Only this addition moves the state; the mixing works on a copy, so a stream's position
    // depends on its seed and number of draws alone.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Dropping 33 of 64 bits leaves 31, which also fits a non-negative int.
    return static_cast<std::uint32_t>(z >> 33);
}

int Random::Below(int count) {
    // Returns before drawing, so such a count uses up no number and never reaches the modulo.
    if (count <= 0) return 0;
    return static_cast<int>(Next() % static_cast<std::uint32_t>(count));
}
