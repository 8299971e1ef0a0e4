/*
 * Turns a fee schedule into the tables that accounts can read, and charges orders by reading those
 * same tables. FeeOf picks the stock or the futures table by the order's terms, finds the entry
 * that fits and adds up its parts. As the charge goes through the interfaces and not the schedule,
 * what an account is shown and what it pays cannot differ.
 */
#include "uSimFees.h"

#include "uCodeTables.h"
#include "uFormat.h"
#include "uSimLists.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

// The lookup compares these with the order's ExchangeType read as a number, and the entries hand
// them out as text, so the values are part of the interface.
constexpr int Shanghai = 1;
constexpr int Shenzhen = 2;
constexpr int Shares = 0;
constexpr int OtherClasses = 1;

class TFeeEntry : public TInterfacedObject, public virtual IFeeEntry {
public:
    TFeeEntry(const TFeeSchedule& Schedule, TBuySell Side, int Market, int Class)
        : FSchedule(Schedule), FSide(Side), FMarket(Market), FClass(Class) {}

    bool IsFor(TBuySell Side, int Market, int Class) const {
        return FSide == Side && FMarket == Market && FClass == Class;
    }

    std::string GetEntrustBs() override { return std::string(DirectionChar(FSide)); }
    std::string GetExchangeType() override { return IntToStr(FMarket); }
    std::string GetClassFlag() override { return IntToStr(FClass); }
    TFeeRate GetCommission() override { return FSchedule.Commission; }
    // Shares pay this when sold, on either market; a purchase or another class gets an empty rate.
    TFeeRate GetStampDuty() override {
        return FClass == Shares && FSide == TBuySell::Sell ? FSchedule.StampDuty : TFeeRate();
    }
    TFeeRate GetTransferFee() override {
        return FClass == Shares && FMarket == Shanghai ? FSchedule.TransferFee : TFeeRate();
    }
    TFeeRate GetOtherFee() override { return {}; }

private:
    const TFeeSchedule FSchedule;
    const TBuySell FSide;
    const int FMarket;
    const int FClass;
};

class TFeeList : public TInterfacedObject, public virtual IFeeList {
public:
    // Makes one entry for each combination, 2 x 2 x 2 = 8, with the class changing fastest. Index
    // 0 is buying shares in Shanghai, index 4 selling them there.
    explicit TFeeList(const TFeeSchedule& Schedule) {
        for (const TBuySell Side : {TBuySell::Buy, TBuySell::Sell})
            for (const int Market : {Shanghai, Shenzhen})
                for (const int Class : {Shares, OtherClasses})
                    FEntries.push_back(Make<TFeeEntry>(Schedule, Side, Market, Class));
    }

    int GetCount() override { return static_cast<int>(FEntries.size()); }
    Ref<IFeeEntry> GetItem(int Index) override { return ItemAt(FEntries, Index); }
    // A business other than ordinary trading has no entry, whatever the other arguments are.
    Ref<IFeeEntry> FindEntry(TBuySell Direction, int Business, int Market, int ClassFlag) override {
        for (const Ref<TFeeEntry>& Entry : FEntries)
            if (Business == OrdinaryTrading && Entry->IsFor(Direction, Market, ClassFlag))
                return Entry;
        return nullptr;
    }

private:
    std::vector<Ref<TFeeEntry>> FEntries;
};

class TFutuFeeEntry : public TInterfacedObject, public virtual IFutuFeeEntry {
public:
    explicit TFutuFeeEntry(const TFuturesFee& Fee) : FFee(Fee) {}

    double GetRateOnValue() override { return FFee.Rate; }
    Currency GetFeePerUnit() override { return FFee.PerLot; }
    Currency GetMinimumFee() override { return FFee.Minimum; }
    Currency GetMaximumFee() override { return FFee.Maximum; }

private:
    const TFuturesFee FFee;
};

// Opening and closing cost the same.
class TFutuFeeList : public TInterfacedObject, public virtual IFutuFeeList {
public:
    explicit TFutuFeeList(const TFeeSchedule& Schedule)
        : FIndex(Make<TFutuFeeEntry>(Schedule.IndexFutures)), FBond(Make<TFutuFeeEntry>(Schedule.BondFutures)) {
    }

    // The prefix is matched in upper case only. Any other contract has no entry, and FuturesFee
    // then charges nothing.
    Ref<IFutuFeeEntry> FindFee(TFutuFeeKind, std::string_view Code) override {
        if (Code.starts_with("IF"))
            return FIndex;
        return Code.starts_with("TF") ? FBond : nullptr;
    }

private:
    const Ref<IFutuFeeEntry> FIndex;
    const Ref<IFutuFeeEntry> FBond;
};

// The minimum applies to each part of the fee by itself. With a rate of 0.0003 and a minimum of 5,
// a base of 10,000 gives 3 and so costs 5, while 100,000 costs 30.
Currency Charge(TFeeRate Fee, Currency Base) {
    return Currency::FromFloat(std::max<long double>(Fee.Rate * Base.ToFloat(), Fee.Minimum));
}

Currency StockFee(IFeeList& List, const TOrder& Order, int Filled, Currency Balance) {
    const int Class = Order.Terms.Goods == TGoods::Stock ? Shares : OtherClasses;
    const auto Entry =
        List.FindEntry(Order.Side, OrdinaryTrading, StrToIntDef(Order.Terms.ExchangeType), Class);
    if (!Entry)
        return 0;
    // The transfer fee is based on the number of shares, the others on money. By UsualFees,
    // selling 1,000 Shanghai shares for 10,000 costs 5 commission, 10 stamp duty and 0.6 transfer
    // fee, 15.6 together.
    return Charge(Entry->GetCommission(), Balance) + Charge(Entry->GetStampDuty(), Balance) +
           Charge(Entry->GetTransferFee(), Filled) + Charge(Entry->GetOtherFee(), Balance);
}

Currency FuturesFee(IFutuFeeList& List, const TOrder& Order, int Filled, Currency Balance) {
    const auto Entry = List.FindFee(Order.Opens() ? TFutuFeeKind::Open : TFutuFeeKind::Close, Order.Terms.Code);
    if (!Entry)
        return 0;
    // The part by value and the part by lot are added before the limits apply. Two bond lots at 3
    // each cost 6; an index deal worth 1,000,000 at 0.000025 costs 25.
    const Currency Fee = std::max(Charge({Entry->GetRateOnValue()}, Balance) + Entry->GetFeePerUnit() * Filled,
                                  Entry->GetMinimumFee());
    // A maximum of zero means no upper limit. It is applied last, so it wins over a larger
    // minimum.
    return Entry->GetMaximumFee() > 0 ? std::min(Fee, Entry->GetMaximumFee()) : Fee;
}

} // namespace

TFeeLists NewFeeLists(const TFeeSchedule& Schedule) {
    return {Make<TFeeList>(Schedule), Make<TFutuFeeList>(Schedule)};
}

// Filled and Balance are totals for the order, not those of the latest deal. At 0.0003 with a
// minimum of 5, the commission is 5 once 3,000 has been dealt and 9 at 30,000, not the sum of
// separate charges. A missing table means no fee.
Currency FeeOf(const TFeeLists& Lists, const TOrder& Order, int Filled, Currency Balance) {
    if (Order.Terms.IsFutures())
        return Lists.Futures ? FuturesFee(*Lists.Futures, Order, Filled, Balance) : 0;
    return Lists.Stocks ? StockFee(*Lists.Stocks, Order, Filled, Balance) : 0;
}

} // namespace Vantrel::Sim
