/*
 * Draws each number from a new generator whose seed mixes the caller's number, the clock and a
 * call counter. The counter belongs to the running game, or to one process-wide fallback when
 * there is none.
 */
#include "util/RandomUtil.h"

#include <algorithm>
#include <random>

#include "frame/Game.h"
#include "platform/core/Time.h"

namespace bw {
namespace {

struct RandomCounter {
    int value = 0;
};

int nextCounter() {
    static RandomCounter outsideGame;
    Game* g = Game::currentOrNull();
    RandomCounter& c = g ? g->state<RandomCounter>() : outsideGame;
    int v = c.value;
    // Steps after the read: 99997 is followed by 99998, then 0.
    c.value = v >= 99998 ? 0 : v + 1;
    return v;
}

}  // namespace

int RandomUtil::getRandom(int start, int end, int zhongzi) {
    int64_t lastDigits = Clock::nowMs() % 100000000;
    uint64_t seed = static_cast<uint64_t>(static_cast<int64_t>(zhongzi) + lastDigits + nextCounter());
    // The generator takes the seed modulo 2^32, so a negative sum still works: -1 seeds as
    // 4294967295.
    std::mt19937 gen(static_cast<std::mt19937::result_type>(seed));
    // Reversed bounds would be undefined for the distribution; they mean the same range.
    std::uniform_int_distribution<int> dist(std::min(start, end), std::max(start, end));
    return dist(gen);
}

}  // namespace bw
