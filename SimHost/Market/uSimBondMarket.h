// The treasury bonds and bond futures that are listed on a day, and their fair prices on that day and before.
// Bonds are issued by a calendar that never ends, so neighbouring days list the same ones. It never changes,
// and any thread may read it.
#pragma once

#include "uSimBondMath.h"
#include "uSimSecurities.h"

#include <vector>

namespace Vantrel::Sim {

inline constexpr std::string_view OvernightRepoCode = "204001";
inline constexpr std::string_view WeekRepoCode = "204007";

struct TBond {
    TSecurity Security;
    std::string FullName;
    TBondTerms Terms;
};

struct TBondContract {
    TSecurity Security;
    TDateTime Month; // its first day
    TDateTime LastTradingDay;
    TDateTime LastDeliveryDay;
};

class TBondMarket {
public:
    TBondMarket(TDateTime Date, unsigned Seed);

    TDateTime Date() const { return FDate; }
    const std::vector<TBond>& Bonds() const { return FBonds; }
    const std::vector<TBondContract>& Contracts() const { return FContracts; }
    const TBond* FindBond(std::string_view Code) const;
    const TBondContract* FindContract(std::string_view Code) const;

    // Fractions a year.
    double Yield(const TBond& Bond, TDateTime Day) const;
    double RepoRate(TDateTime Day, int TermDays) const;

    // Shift moves the whole yield curve.
    TValuation Value(const TBond& Bond, TDateTime Day, double Shift = 0) const;
    // What the bond that is cheapest to deliver makes it worth.
    double FuturesPrice(const TBondContract& Contract, TDateTime Day, double Shift = 0) const;

private:
    double CurveYield(TDateTime Day, double Years) const;
    void Issue(TDateTime Month, int Years, int Frequency, int Number);

    const TDateTime FDate;
    const unsigned FSeed;
    std::vector<TBond> FBonds;
    std::vector<TBondContract> FContracts;
};

} // namespace Vantrel::Sim
