#pragma once

#include <QtGlobal>

namespace kiv {

// Where the games' random numbers come from: uniform numbers in [0, 1) and
// a reseed from the clock, which the games ask for where their rules say so.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next number, at least 0 and below 1.
    virtual double next() = 0;
    // Start a new sequence from the current time.
    virtual void seedFromClock() = 0;
};

// The draws the games make, all from one source per process. The source is
// seeded from the clock when it is made, so that a title does not play the
// same game on every run; the games reseed it where their rules say so.
class GameRandom {
public:
    // A number in [0, 1).
    static double uniform();
    // 1 to `count`: the integer part of uniform() x count, plus 1 (every
    // value equally likely).
    static qint32 truncated(qint32 count);
    // 1 to `count`: uniform() x (count - 1) + 1 rounded to the nearest
    // integer, halves to even, so that 1 and `count` come half as often as
    // the others.
    static qint32 rounded(qint32 count);
    static void reseedFromClock();

    // The source in use: one installed with ScopedRandomSource, else the
    // process's own.
    static RandomSource& source();
    // The process's own source, seeded from the clock.
    static RandomSource& clockSource();

private:
    friend class ScopedRandomSource;
    static RandomSource*& installed();
};

// Puts another source in place for its lifetime (scripted draws for the
// games' tests) and restores the one before.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* previous_;
};

} // namespace kiv
