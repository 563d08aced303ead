#include "games/GameRandom.h"

#include "common/kivNumbers.h"

#include <chrono>

namespace kiv {
namespace {

// SplitMix64: one 64-bit state, a strong output mix, and a fresh sequence
// from any seed at no cost. The puzzle reseeds before each of up to
// hundreds of thousands of shuffle attempts, so seeding must be cheap and
// nearby seeds must give unrelated numbers.
class ClockSeededRandom : public RandomSource {
public:
    ClockSeededRandom() { seedFromClock(); }

    double next() override
    {
        state_ += 0x9E3779B97F4A7C15ull;
        quint64 z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * 0x1.0p-53; // the top 53 bits: below 1
    }

    void seedFromClock() override
    {
        // Nanoseconds; two reseeds within one tick of the clock still get
        // different seeds, so back-to-back attempts never repeat a draw.
        quint64 seed = quint64(std::chrono::steady_clock::now().time_since_epoch().count());
        if (seed <= lastSeed_)
            seed = lastSeed_ + 1;
        lastSeed_ = seed;
        state_ = seed;
    }

private:
    quint64 state_ = 0;
    quint64 lastSeed_ = 0;
};

} // namespace

RandomSource*& GameRandom::installed()
{
    static RandomSource* source = nullptr;
    return source;
}

RandomSource& GameRandom::clockSource()
{
    static ClockSeededRandom standard;
    return standard;
}

RandomSource& GameRandom::source()
{
    if (RandomSource* replacement = installed())
        return *replacement;
    return clockSource();
}

double GameRandom::uniform()
{
    return source().next();
}

qint32 GameRandom::truncated(qint32 count)
{
    return qint32(uniform() * count) + 1;
}

qint32 GameRandom::rounded(qint32 count)
{
    return qint32(RoundHalfEven(uniform() * (count - 1) + 1));
}

void GameRandom::reseedFromClock()
{
    source().seedFromClock();
}

ScopedRandomSource::ScopedRandomSource(RandomSource& source) : previous_(GameRandom::installed())
{
    GameRandom::installed() = &source;
}

ScopedRandomSource::~ScopedRandomSource()
{
    GameRandom::installed() = previous_;
}

} // namespace kiv
