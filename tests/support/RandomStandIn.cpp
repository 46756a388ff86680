// The game's random numbers under the test's control: the values the test scripted, whatever the stream,
// then each stream's own sequence from a seed the test may choose; every level is dealt from that seed.
#include <cstdint>
#include <deque>
#include <vector>

#include "core/Random.h"
#include "support/StandIns.h"
#include "support/TestSupport.h"

namespace {

// The seed of every stream and every level after a reset; SeedRand picks another.
constexpr std::uint32_t kDefaultRandSeed = 12345u;

struct Scripted {
    std::deque<std::uint32_t> values;
    int draws = 0;
};

Scripted& S() {
    static Scripted scripted;
    return scripted;
}

bool ScriptedDraw(std::uint32_t& value) {
    Scripted& s = S();
    ++s.draws;
    if (s.values.empty()) return false;
    value = s.values.front();
    s.values.pop_front();
    return true;
}

}  // namespace

namespace testsupport::standins {

void ResetRandom() {
    S() = Scripted();
    Random::SetStandIn(ScriptedDraw);
    SeedRand(kDefaultRandSeed);
}

}  // namespace testsupport::standins

namespace testsupport {

void ScriptRand(std::initializer_list<int> values) { ScriptRand(std::vector<int>(values)); }
void ScriptRand(const std::vector<int>& values) {
    for (int value : values) S().values.push_back(static_cast<std::uint32_t>(value));
}
int RandCalls() { return S().draws; }
void SeedRand(std::uint64_t seed) {
    for (Random::Stream stream : {Random::Stream::Level, Random::Stream::Music, Random::Stream::Other})
        Random::Of(stream).Seed(seed);
    Random::FixLevelSeed(static_cast<std::uint32_t>(seed));
}

}  // namespace testsupport
