// The exchange-traded funds that can be created and redeemed, and the manager that describes them. Any thread
// may use it.
#pragma once

#include "uETFIntf.h"
#include "uLedgerRecords.h"
#include "uSimMarket.h"
#include "uSync.h"

#include <deque>

namespace Vantrel::Sim {

class TETFManager : public TInterfacedObject, public virtual IETFManagerIntf {
public:
    // Takes over the market's funds.
    explicit TETFManager(TMarket& Market);

    // Knows a fund by its order code and by its own.
    const TETFInfoRec* GetETFInfo(std::string_view Code) override;
    bool IsReady() override { return IsBound(); }
    void BindAccount(IAccount* Account) override { FBound = Account != nullptr; }

    // The market must list the fund and its members. Those that are suspended now are settled in cash, and
    // those at their upper limit may be. Answers the order code: in Shanghai the one after the fund's, else the
    // same.
    std::string Add(const TETF& Fund);
    std::vector<TETFCode> Codes() const;
    bool IsBound() const { return FBound; }

private:
    struct TFund {
        TETFInfoRec Info;
        std::vector<TETFStockRec> Stocks;
        std::string Name;
    };

    TETFStockRec Describe(const TETFMember& Member) const;

    TMarket& FMarket;
    TRelaxed<bool> FBound;
    mutable std::mutex FGuard;
    std::deque<TFund> FFunds; // never moved, since their records are handed out
};

class TLedger;

struct TDeliveries {
    std::vector<TDeal> Deals;
    std::string Objection; // why the account cannot make them
};

// What changes hands for a creation (Buy) or a redemption (Sell).
TDeliveries DeliveriesFor(const TOrder& Order, const TETFInfoRec& Fund, const TLedger& Ledger,
                          const TMarket& Market);

} // namespace Vantrel::Sim
