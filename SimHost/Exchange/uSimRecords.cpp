/*
 * Turns the ledger's orders, deals, holdings and money into the record interfaces that the host
 * reads. Each record copies its value when it is made, and its getters convert or derive from that
 * copy without going back to the counter. Two templates hold what stock records and futures
 * records share, and the classes below them add the rest. The functions at the end are the way in,
 * and the type of the value passed selects the record.
 */
#include "uSimRecords.h"

#include "uCodeTables.h"
#include "uSimPackages.h"

namespace Vantrel::Sim {
namespace {

// Total value per unit, for example 1050 over 100 units gives 10.5. Zero or fewer units give zero
// instead of a division by zero, which is the normal case for an order without fills or a holding
// that has been sold off.
Currency Average(Currency Value, int Units) {
    return Units > 0 ? Value / Units : Currency();
}

// The texts that the records of a stock account's orders and deals have in common.
template <class IRecord, class TValue>
class TStockRecord : public TInterfacedObject, public virtual IRecord {
public:
    explicit TStockRecord(TValue Value) : FValue(std::move(Value)) {}

    std::string GetStockCode() override { return FValue.Terms.Code; }
    std::string GetExchangeType() override { return FValue.Terms.ExchangeType; }
    // Worked out from the account and the exchange, as in the logic's holder list, so both name
    // the same stock account.
    std::string GetStockAccount() override { return HolderID(FValue.AccountID, FValue.Terms.ExchangeType); }
    std::string GetEntrustBs() override { return std::string(DirectionChar(FValue.Side)); }

protected:
    // Const, so getters on several threads can read it without a lock.
    const TValue FValue;
};

// What the two kinds of stock order record share. The base depends on a template parameter here,
// so FValue must be reached through this->; the classes further down have a concrete base and can
// name it directly.
template <class IRecord>
class TStockOrderRecord : public TStockRecord<IRecord, TOrder> {
public:
    using TStockRecord<IRecord, TOrder>::TStockRecord;

    std::string GetReportNo() override { return ReportNoOf(this->FValue.No); }
    std::string GetEntrustTime() override { return IntToStr(this->FValue.Time); }
    std::string GetEntrustStatus() override { return std::string(EntrustStateChar(this->FValue.State)); }
};

class TFundEntrustRecord : public TStockOrderRecord<IFundEntrustRecord> {
public:
    using TStockOrderRecord::TStockOrderRecord;

    std::string GetEntrustNo() override { return IntToStr(FValue.No); }
    std::string GetStockName() override { return FValue.Terms.Name; }
    Currency GetEntrustAmount() override { return FValue.Amount; }
    Currency GetBusinessAmount() override { return FValue.Filled; }
    Currency GetCancelAmount() override { return FCancelled; }
    // Changes the figure in this record only; the ledger's order and other records of it stay as
    // they are.
    void SetCancelAmount(Currency Amount) override { FCancelled = Amount; }
    // The average price of the fills, not the price asked for. It is zero until something is
    // filled.
    Currency GetBusinessPrice() override { return Average(FValue.Balance, FValue.Filled); }
    std::string GetEntrustProp() override { return FValue.EntrustProp; }
    Currency GetBusinessBalance() override { return FValue.Balance; }

private:
    // Starts with the ledger's figure. FValue can be used here because the base class is
    // constructed before this member.
    TRelaxed<Currency> FCancelled{FValue.Cancelled};
};

// An order as the answer to a query, where the interface wants the figures as texts. QueryEntrusts
// hands these out.
class TFundEntrustAnsItem : public TStockOrderRecord<IFundEntrustAnsItem> {
public:
    using TStockOrderRecord::TStockOrderRecord;

    std::string GetEntrustAmount() override { return IntToStr(FValue.Amount); }
    std::string GetBusinessAmount() override { return IntToStr(FValue.Filled); }
    std::string GetBusinessPrice() override { return CurrToStr(Average(FValue.Balance, FValue.Filled)); }
};

class TFundDealRecord : public TStockRecord<IFundDealRecord, TDeal> {
public:
    using TStockRecord::TStockRecord;

    std::string GetStockName() override { return FValue.Terms.Name; }
    // A deal is a single fill with a price of its own, so nothing is averaged.
    Currency GetBusinessPrice() override { return FValue.Price; }
    Currency GetBusinessAmount() override { return FValue.Amount; }
};

class TFundHoldRecord : public TInterfacedObject, public virtual IFundHoldRecord {
public:
    explicit TFundHoldRecord(THolding Holding) : FHolding(std::move(Holding)) {}

    std::string GetStockAccount() override { return HolderID(FHolding.AccountID, FHolding.Terms.ExchangeType); }
    std::string GetStockCode() override { return FHolding.Terms.Code; }
    // The ledger keeps the cost of the whole holding, so it is divided by the amount: a cost of
    // 3600 for 300 shares gives 12.
    Currency GetCostPrice() override { return Average(FHolding.Cost, FHolding.Amount); }
    Currency GetCurrentAmount() override { return FHolding.Amount; }
    Currency GetEnableAmount() override { return FHolding.Free(); }

private:
    const THolding FHolding;
};

class TFundMoneyRecord : public TInterfacedObject, public virtual IFundMoneyRecord {
public:
    explicit TFundMoneyRecord(const TMoney& Money) : FMoney(Money) {}

    std::string GetMoneyType() override { return std::string(YuanMoneyType); }
    // Money reserved is still part of the cash and has to be taken off: 10000 in cash with 2500
    // reserved leaves 7500. The result isn't cut off at zero.
    Currency GetEnableBalance() override { return FMoney.Cash - FMoney.Reserved; }

private:
    const TMoney FMoney;
};

// The value type must have Terms and Side; orders and holdings both do. For an order Side is its
// own side, for a holding the side that is held.
template <class IRecord, class TValue>
class TFuturesRecord : public TInterfacedObject, public virtual IRecord {
public:
    explicit TFuturesRecord(TValue Value) : FValue(std::move(Value)) {}

    std::string GetContractCode() override { return FValue.Terms.Code; }
    std::string GetContractName() override { return FValue.Terms.Name; }
    // The same for each contract, whatever its terms say.
    TFutuExchange GetFutuExchType() override { return TFutuExchange::Financial; }
    TBuySell GetEntrustBs() override { return FValue.Side; }

protected:
    const TValue FValue;
};

// Unlike the stock order record, this one hands out numbers, dates and states as typed values and
// leaves the formatting to the reader.
class TFutureEntrustRecord : public TFuturesRecord<IFutureEntrustRecord, TOrder> {
public:
    using TFuturesRecord::TFuturesRecord;

    int GetEntrustDate() override { return FValue.Date; }
    int GetEntrustNo() override { return FValue.No; }
    std::string GetFundAccount() override { return FValue.AccountID; }
    TOpenClose GetFuturesDirection() override { return FValue.Direction; }
    Currency GetFutuEntrustPrice() override { return FValue.Price; }
    THedgeType GetHedgeType() override { return FValue.Hedge; }
    TEntrustState GetStatusIndex() override { return FValue.State; }
    std::string GetStatusName() override { return std::string(NameIn(ENTRUST_STATE_NAMES, FValue.State)); }
    int GetEntrustTime() override { return FValue.Time; }
    // The ledger's order supplies one time, so entrust time and report time are equal.
    int GetReportTime() override { return FValue.Time; }
    int GetBusinessAmount() override { return FValue.Filled; }
    int GetEntrustAmount() override { return FValue.Amount; }
    int GetCancelAmount() override { return FValue.Cancelled; }
    std::string GetReportNo() override { return ReportNoOf(FValue.No); }
    // A fixed text that doesn't depend on the order.
    std::string GetEntrustSeatNo() override { return "0188"; }
    Currency GetBusinessBalance() override { return FValue.Balance; }
};

class TFutureHoldRecord : public TFuturesRecord<IFutureHoldRecord, THolding> {
public:
    using TFuturesRecord::TFuturesRecord;

    // The cost covers the full contract value, so the multiplier must be divided out as well to
    // get a price in quoted points. Two contracts with a multiplier of 300 and a cost of 2400000
    // give 2400000 / 600 = 4000; dividing by the two contracts alone would give 1200000.
    Currency GetCostPrice() override { return Average(FValue.Cost, FValue.Amount * FValue.Terms.Multiplier); }
    int GetCurrentAmount() override { return FValue.Amount; }
    int GetEnableAmount() override { return FValue.Free(); }
};

class TFutureFundRecord : public TInterfacedObject, public virtual IFutureFundRecord {
public:
    explicit TFutureFundRecord(const TFunds& Funds) : FFunds(Funds) {}

    Currency GetEnableBalance() override { return FFunds.Available; }
    Currency GetRightsBalance() override { return FFunds.Equity; }
    Currency GetBailBalance() override { return FFunds.Margin; }
    // Computed by TFunds from the copied figures, so it belongs to the same moment as the balances
    // above.
    Currency GetRiskRatio() override { return FFunds.RiskRatio(); }

private:
    const TFunds FFunds;
};

} // namespace

// The overloads let the list classes pass the bare name NewStockRecord to RecordsOf, where the
// element type of the ledger's vector picks the right one. A new kind of record needs its own
// value type to join them.
Ref<IFundEntrustRecord> NewStockRecord(const TOrder& Order) {
    return Make<TFundEntrustRecord>(Order);
}

Ref<IFundDealRecord> NewStockRecord(const TDeal& Deal) {
    return Make<TFundDealRecord>(Deal);
}

Ref<IFundHoldRecord> NewStockRecord(const THolding& Holding) {
    return Make<TFundHoldRecord>(Holding);
}

Ref<IFundMoneyRecord> NewStockRecord(const TMoney& Money) {
    return Make<TFundMoneyRecord>(Money);
}

// Has its own name because it takes a TOrder like the first NewStockRecord, and overloads can't
// differ in their return type alone.
Ref<IFundEntrustAnsItem> NewAnswerRecord(const TOrder& Order) {
    return Make<TFundEntrustAnsItem>(Order);
}

// Named apart from the stock functions for the same reason: orders and holdings of both account
// kinds have the same value types.
Ref<IFutureEntrustRecord> NewFuturesRecord(const TOrder& Order) {
    return Make<TFutureEntrustRecord>(Order);
}

Ref<IFutureHoldRecord> NewFuturesRecord(const THolding& Holding) {
    return Make<TFutureHoldRecord>(Holding);
}

Ref<IFutureFundRecord> NewFuturesRecord(const TFunds& Funds) {
    return Make<TFutureFundRecord>(Funds);
}

} // namespace Vantrel::Sim
