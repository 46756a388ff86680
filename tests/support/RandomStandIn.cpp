// rand(): the values the test scripted, then a fixed sequence from a seed the test may choose.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

#include "support/StandIns.h"
#include "support/TestSupport.h"

namespace {

// The first rand() result after a reset; SeedRand picks another sequence.
constexpr std::uint64_t kDefaultRandSeed = 12345u;

struct Random {
    std::deque<int> scripted;
    std::uint64_t fallback = kDefaultRandSeed;
    int calls = 0;
};

Random& R() {
    static Random random;
    return random;
}

}  // namespace

namespace testsupport::standins {

void ResetRandom() { R() = Random(); }

std::string UnwrappedRandomCalls() {
    Random& r = R();
    const int savedCalls = r.calls;
    r.scripted.push_front(424242);
    const bool caught = rand() == 424242;
    r.calls = savedCalls;
    return caught ? "" : " rand";
}

}  // namespace testsupport::standins

extern "C" int __wrap_rand() {
    Random& r = R();
    ++r.calls;
    if (!r.scripted.empty()) {
        const int value = r.scripted.front();
        r.scripted.pop_front();
        return value;
    }
    // SplitMix64: every bit of the result is well mixed, so even rand() % 2 does not fall into a short cycle
    // (a plain linear congruential generator's low bits repeat every few calls).
    std::uint64_t z = (r.fallback += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>(z >> 33);
}

namespace testsupport {

void ScriptRand(std::initializer_list<int> values) { ScriptRand(std::vector<int>(values)); }
void ScriptRand(const std::vector<int>& values) {
    for (int value : values) R().scripted.push_back(value);
}
int RandCalls() { return R().calls; }
void SeedRand(std::uint64_t seed) { R().fallback = seed; }

}  // namespace testsupport
