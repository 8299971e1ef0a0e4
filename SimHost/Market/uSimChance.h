// Chance that is the same on every machine and in every run.
#pragma once

#include "uDateTime.h"

#include <cstdint>
#include <string_view>

namespace Vantrel::Sim {

class TChance {
public:
    // Each seed, topic and number gives a sequence of its own.
    TChance(unsigned Seed, std::string_view Topic, std::int64_t Number = 0);

    double Between(double Low, double High);
    // Both ends included.
    int Whole(int Low, int High);
    // The next value of a walk that is drawn back to 0 and never leaves -Reach to Reach.
    double Wander(double Value, double Reach);

private:
    std::uint64_t Next();

    std::uint64_t FState;
};

// A course between -1 and 1 that drifts over weeks and trembles from day to day. It depends on the day alone,
// so every day's market remembers the same past.
double Trend(unsigned Seed, std::string_view Topic, TDateTime Day);

} // namespace Vantrel::Sim
