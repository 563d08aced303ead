/*
 * Scripted draws with known results pin down how GameRandom turns a fraction into a number from 1
 * to a count, while the clock source is tested for range and reseeding, and nested scopes for
 * which source is in use.
 */
#include "games/GameRandom.h"

#include "games/GameTest.h"

#include <set>

namespace kiv::test {
namespace {

TEST(GameRandom, TruncatedDrawsCutAndRoundedDrawsRoundHalvesToEven)
{
    // With these rows, truncated gives the whole part of value x count, plus 1: 0.4 x 3 = 1.2
    // gives 2. rounded spreads the value over count - 1 steps instead.
    ScriptedRandom random;
    ScopedRandomSource installed(random);
    const struct {
        double value;
        qint32 count;
        qint32 truncated;
        qint32 rounded;
    } cases[] = {
        {0.0, 9, 1, 1},      {0.999, 9, 9, 9}, {0.5, 4, 3, 2}, // 0.5 x 3 + 1 = 2.5: to even, 2
        {5.0 / 6, 4, 4, 4},                                    // 3.5: to even, 4
        {1.0 / 16, 9, 1, 2},                                   // 1.5: to even, 2
        {0.7, 1, 1, 1},      {0.4, 3, 2, 2},
    };
    for (const auto& c : cases) {
        // Each call takes one value off the script, so the same value is queued twice.
        random.values = {c.value, c.value};
        EXPECT_EQ(GameRandom::truncated(c.count), c.truncated) << c.value << " of " << c.count;
        EXPECT_EQ(GameRandom::rounded(c.count), c.rounded) << c.value << " of " << c.count;
    }
}

TEST(GameRandom, TheClockSourceDrawsBelowOneAndReseedsApart)
{
    RandomSource& clock = GameRandom::clockSource();
    std::set<std::pair<double, double>> firstDraws;
    for (int i = 0; i < 1000; ++i) {
        clock.seedFromClock();
        const double a = clock.next();
        const double b = clock.next();
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 1.0);
        firstDraws.insert({a, b});
    }
    EXPECT_EQ(firstDraws.size(), 1000u) << "back-to-back reseeds start different sequences";
}

TEST(GameRandom, AnInstalledSourceIsUsedUntilItsScopeEnds)
{
    ScriptedRandom outer;
    outer.fallback = 0.25;
    ScopedRandomSource first(outer);
    {
        ScriptedRandom inner;
        inner.fallback = 0.75;
        ScopedRandomSource second(inner);
        EXPECT_EQ(GameRandom::uniform(), 0.75);
        GameRandom::reseedFromClock();
        EXPECT_EQ(inner.reseeds, 1);
    }
    // Leaving the inner scope must bring back the outer source.
    EXPECT_EQ(GameRandom::uniform(), 0.25);
    EXPECT_EQ(&GameRandom::source(), &outer);
}

} // namespace
} // namespace kiv::test
