// The basis monitor: every pair of a contract and a bond, with figures that follow the quotes. Any thread may
// read; bonds are added and deleted on the window thread.
//
// The monitor answers for IChangeNotify. Its only notice is TChangeKind::Quote with the recalculated pair, sent
// on the host's quote thread, or on the timer-callback thread when the pair's parameters arrive or the repo
// rate moves.
#pragma once

#include "uBondIntf.h"
#include "uBondRequestIntf.h"

#include <cstdint>
#include <string_view>

namespace Vantrel::Bond {

// The exchange's overnight and seven-day repo, quoted in percent.
inline constexpr std::string_view OvernightRepoCode = "204001";
inline constexpr std::string_view WeekRepoCode = "204007";

// The figure whose greatest value makes a bond the cheapest to deliver.
enum class TCTDMode : std::uint8_t { ImpliedRepoRate = 0, GrossBasis = 1, NetBasis = 2 };

class IVantrelMonitorItem : public virtual IInterface {
public:
    virtual Ref<IBondFutuItem> GetFutuItem() = 0;
    virtual void SetFutuItem(Ref<IBondFutuItem> Value) = 0;
    virtual Ref<IBondItem> GetBondItem() = 0;
    virtual void SetBondItem(Ref<IBondItem> Value) = 0;
    // 0 until the host's parameters have arrived.
    virtual double GetConversionFactor() = 0;
    virtual void SetConversionFactor(double Value) = 0;
    virtual double GetGrossBasis() = 0;
    virtual void SetGrossBasis(double Value) = 0;
    // A fraction a year.
    virtual double GetImpliedRepoRate() = 0;
    virtual void SetImpliedRepoRate(double Value) = 0;
    virtual double GetAccruedInterest() = 0;
    virtual void SetAccruedInterest(double Value) = 0;
    virtual double GetDeliveryAccruedInterest() = 0;
    virtual void SetDeliveryAccruedInterest(double Value) = 0;
    virtual TDateTime GetTradeDate() = 0;
    virtual void SetTradeDate(TDateTime Value) = 0;
    // The coupon between the trade date and delivery; NoDate when there is none.
    virtual TDateTime GetCouponDate() = 0;
    virtual void SetCouponDate(TDateTime Value) = 0;
    virtual int GetCouponFrequency() = 0;
    virtual void SetCouponFrequency(int Value) = 0;
    virtual int GetPeriodDays() = 0;
    virtual void SetPeriodDays(int Value) = 0;
    virtual double GetCarry() = 0;
    virtual void SetCarry(double Value) = 0;
    virtual double GetNetBasis() = 0;
    virtual void SetNetBasis(double Value) = 0;

    // Takes the host's parameters and brings the bond's schedule and yield up to date. The basis figures follow
    // with the next quote.
    virtual void SetCalcParams(IAnsItem724019& Row) = 0;
};

class IVantrelMonitor : public virtual IInterface {
public:
    // Replacing a list leaves the pairs and the subscriptions as they are.
    virtual Ref<IBondFutuList> GetBondFutuList() = 0;
    virtual void SetBondFutuList(Ref<IBondFutuList> List) = 0;
    virtual Ref<IBondList> GetBondList() = 0;
    virtual void SetBondList(Ref<IBondList> List) = 0;

    // The pairs, contract by contract, followed by those of bonds added later. Look-ups ignore letter case and
    // answer an empty Ref for what is not there.
    virtual int GetCount() = 0;
    virtual Ref<IVantrelMonitorItem> GetItem(int Index) = 0;
    virtual Ref<IVantrelMonitorItem> FindItem(std::string_view BondCode, std::string_view FutuCode) = 0;

    // For a bond just appended to the bond list: stores it, pairs it with every contract, and asks the host for
    // its parameters and quotes. Always answers -1.
    virtual int AddBond(Ref<IBondItem> Bond) = 0;
    virtual void DeleteBond(std::string_view BondCode) = 0;

    // The seven-day repo rate, a fraction a year.
    virtual Currency GetRepoRate() = 0;
    virtual void SetRepoRate(Currency Rate) = 0;
    virtual TCTDMode GetCTDMode() = 0;
    virtual void SetCTDMode(TCTDMode Mode) = 0;
    // The pair that the trader fixed for the contract, else the best by the mode; empty when no figure is
    // above 0.
    virtual Ref<IVantrelMonitorItem> GetCTDItem(std::string_view FutuCode) = 0;
    // The best pair by the mode, whatever the trader fixed; empty when no figure is above 0.
    virtual Ref<IVantrelMonitorItem> SelectCTD(std::string_view FutuCode) = 0;
};

} // namespace Vantrel::Bond
