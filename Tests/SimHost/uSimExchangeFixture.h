// Trades against the stand-in exchange through the host's exports, as the library does.
#pragma once

#include "uCodeTables.h"
#include "uHostEntries.h"
#include "uHostTest.h"

namespace Vantrel::Sim {

// Starts each test with the same books and wraps the host's order calls. Stocks and Futures look
// the account up afresh on each call, so they still work after a restart or after the account was
// replaced.
class TExchangeTest : public THostTest {
protected:
    static inline const std::string Stock = "600001";
    static inline const std::string Contract = "IF2406";

    struct TItem {
        std::string Code;
        TBuySell Side = TBuySell::Buy;
        int Amount = 0;
        Currency Price{};
        std::string Prop{LimitEntrustProp};
    };

    TExchangeTest() { SetBooks(); }

    void SetBooks() {
        // 500 shares are on offer up to 10.02, so a purchase of 1000 at that price fills half and
        // rests with the other half.
        SetStockBook({{10.01_cur, 300}, {10.02_cur, 200}});
        SendQuote(
            Quote(Contract).PrevClose(3500).Last(3500).Limits(3150, 3850).Book(3500, 3500.2_cur, 0.2_cur, 2));
    }
    // Replaces the asks and sends the rest unchanged: 5000 bid at 10, and limits of 9 and 11.
    void SetStockBook(const TLevels& Asks) {
        SendQuote(Quote(Stock).PrevClose(10).Last(10).Limits(9, 11).Bids({{10, 5000}}).Asks(Asks));
    }

    static Ref<IBusinessLogicIntf> Stocks() {
        return FindHostAccount(StockAccountID, TAccountKind::Stock)->GetBizLogic();
    }
    static Ref<IFutureBizLogic> Futures() {
        return FindHostAccount(FuturesAccountID, TAccountKind::Futures)->GetFutureBizLogic();
    }

    static Ref<IDataList2529> Package(const std::vector<TItem>& Items) {
        const auto Package = TTradingEntry::DataByIDAs<IDataList2529>();
        for (const TItem& Wanted : Items) {
            const auto Item = Package->NewItem();
            Item->SetStockCode(Wanted.Code);
            Item->SetEntrustBs(DirectionChar(Wanted.Side));
            Item->SetEntrustAmount(Wanted.Amount);
            Item->SetEntrustPrice(Wanted.Price);
            Item->SetEntrustProp(Wanted.Prop);
        }
        return Package;
    }
    static THostReply Send(const TItem& Item) { return Stocks()->BatchEntrust(*Package({Item})); }
    // Returns the number of the newest order, which is this one as long as no other thread trades
    // meanwhile.
    int Buy(int Amount, Currency Price) {
        EXPECT_EQ(Send({Stock, TBuySell::Buy, Amount, Price}).ErrorText, "");
        return Exchange().LastOrder().No;
    }
    static THostReply Withdraw(int No) {
        const auto Package = TTradingEntry::DataByIDAs<IWithdrawPackage>();
        Package->NewItem()->SetEntrustNo(IntToStr(No));
        return Stocks()->BatchCancel(*Package);
    }
};

// Notes each pushed stock order as "status filled/cancelled", and a pushed list as "list count".
class TPushLog {
public:
    explicit TPushLog(IBusinessLogicIntf& Logic) {
        Logic.AddPushHandler(TDataKind::Entrusts, this, FGate.Bind<&TPushLog::OnPush>(this), 0);
    }

    // Empties the log, so each call returns the lines since the last one.
    TStrings Take() { return FLines.Exchange({}); }
    std::int64_t LastThread() const { return FThread; }

private:
    void OnPush(TChangeKind, IInterface* Item) {
        // A push carries one order or a list, and the supported interface tells which.
        const auto Order = Supports<IFundEntrustRecord>(Item);
        const std::string Line = Order ? Format("%s %s/%s", Order->GetEntrustStatus(),
                                                Order->GetBusinessAmount(), Order->GetCancelAmount())
                                       : Format("list %d", Supports<IFundEntrustRecordList>(Item)->GetCount());
        // Stored before the line, so that whoever sees the line finds the thread that pushed it.
        FThread = CurrentThreadId();
        FLines.Update([&](TStrings& Lines) { Lines.push_back(Line); });
    }

    TGuarded<TStrings> FLines;
    TRelaxed<std::int64_t> FThread;
    // Declared last and so destroyed first, while the members that OnPush writes still exist.
    TCallGate FGate;
};

} // namespace Vantrel::Sim
