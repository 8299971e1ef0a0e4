/*
 * A generator is seeded from seed, topic and number, and Trend builds on fresh generators, so it
 * can be asked for any day without stepping through the days before.
 */
#include "uSimChance.h"

#include <cmath>

namespace Vantrel::Sim {
namespace {

// Joins one random value every Span days by straight lines.
double Swell(unsigned Seed, std::string_view Topic, std::int64_t Day, int Span) {
    // Adding Span to the seed gives each span its own knots. Day 130 with span 120 lies 10 / 120
    // of the way from knot 1 to knot 2.
    const auto Knot = [&](std::int64_t Number) { return TChance(Seed + Span, Topic, Number).Between(-1, 1); };
    return std::lerp(Knot(Day / Span), Knot(Day / Span + 1), static_cast<double>(Day % Span) / Span);
}

} // namespace

TChance::TChance(unsigned Seed, std::string_view Topic, std::int64_t Number) : FState(Seed) {
    for (const char Letter : Topic)
        FState = Next() + static_cast<unsigned char>(Letter);
    FState = Next() + static_cast<std::uint64_t>(Number);
    FState = Next();
}

// SplitMix64.
std::uint64_t TChance::Next() {
    std::uint64_t Value = FState += 0x9E3779B97F4A7C15;
    Value = (Value ^ Value >> 30) * 0xBF58476D1CE4E5B9;
    Value = (Value ^ Value >> 27) * 0x94D049BB133111EB;
    return Value ^ Value >> 31;
}

double TChance::Between(double Low, double High) {
    // The upper 53 bits fill a double's precision and give a fraction from 0 to just below 1.
    return Low + (High - Low) * static_cast<double>(Next() >> 11) * 0x1p-53;
}

int TChance::Whole(int Low, int High) {
    // High must not be below Low.
    return Low + static_cast<int>(Next() % static_cast<unsigned>(High - Low + 1));
}

double TChance::Wander(double Value, double Reach) {
    constexpr double Stride = 0.01;
    constexpr double Pull = 0.0005;
    return std::fmin(Reach, std::fmax(-Reach, Value * (1 - Pull) + Reach * Between(-Stride, Stride)));
}

double Trend(unsigned Seed, std::string_view Topic, TDateTime Day) {
    const std::int64_t Number = std::abs(Day.MSecs() / MSecsPerDay);
    // The weights add up to 1, which keeps the sum between -1 and 1.
    return 0.7 * Swell(Seed, Topic, Number, 120) + 0.25 * Swell(Seed, Topic, Number, 15) +
           0.05 * Swell(Seed, Topic, Number, 1);
}

} // namespace Vantrel::Sim
